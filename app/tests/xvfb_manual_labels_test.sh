#!/usr/bin/env bash
# Side labels placed by hand on the real program on a virtual X display, with fresh
# settings: F4, Enter, Enter, then each corner's click is followed by a click where
# the side's label goes; the bottom side's label is made larger with + twice before
# its click, and stands taller than the top side's.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"

# Pixels of a rectangle of the screen (x y width height) for which the expression
# holds.
pixels_where() {
  convert x:root -crop "$3x$4+$1+$2" +repage -fx "$5" -format '%[fx:mean*w*h]' info:
}
# The height of the dark marks in a rectangle of the last screenshot; 0 for none.
dark_height() {
  local box
  box=$(convert "$work/screen.png" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 50% -negate \
    -format '%@' info:)
  [[ $box =~ ^([0-9]+)x([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] && echo "${BASH_REMATCH[2]}" || echo 0
}

start_program
frame=$(wait_for_window "Vornay Windows - [NONAME01.VN2 (")
keys_to "$frame" F4
dialog=$(wait_for_window "Define Area")
# The first Enter picks the code and turns to the name page, whose side labels are
# "Manual" with fresh settings; the second starts the outline.
keys_to "$dialog" Return Return
wait_until 60 "the define-area prompt did not close" window_gone "$dialog"

# Each move waits until the program shows it: red feedback (the rubber band, or the
# label being placed) about the pointer.
distance_shown() { [ "$(pixels_where 620 822 40 16 'intensity < 0.5')" -ge 10 ]; }
red_at() { [ "$(pixels_where $(($1 - 7)) $(($2 - 7)) 15 15 'r > 0.5 && g < 0.5')" -gt 0 ]; }
reach() {
  local x y step
  for step in 40 0; do
    x=$(($1 - step)) y=$(($2 - step))
    xdotool mousemove "$x" "$y"
    wait_until 60 "the program did not follow the pointer to $x, $y" red_at "$x" "$y"
  done
}
# A placed label shows dark where it was put.
label_placed() { [ "$(pixels_where $(($1 - 15)) $(($2 - 15)) 90 40 'intensity < 0.5')" -ge 10 ]; }
# Puts the side's label down at the point, larger by the number of + presses.
place_label() {
  local x=$1 y=$2 larger=${3:-0}
  reach "$x" "$y"
  for ((press = 0; press < larger; press++)); do keys_to "$frame" plus; done
  [ "$larger" -gt 0 ] && reach "$x" "$y"
  xdotool click 1
  wait_until 60 "the label at $x, $y was not placed" label_placed "$x" "$y"
}

xdotool mousemove 200 250
wait_until 60 "the program did not follow the pointer to the first corner" distance_shown
xdotool click 1
reach 500 250
xdotool click 1
place_label 350 280
reach 500 500
xdotool click 1
place_label 440 375
reach 200 500
xdotool click 1
place_label 350 460 2
reach 200 250
xdotool click 1
place_label 240 375

xdotool mousemove 700 700
# The two sides' labels read across; the side labels of the upright sides are turned.
heights() {
  screenshot
  top=$(dark_height 310 265 90 30)
  bottom=$(dark_height 310 445 90 30)
  [ "$top" -gt 0 ] && [ "$bottom" -gt "$top" ]
}
poll 60 heights || true
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "label heights: top $top, bottom $bottom"
[ "$top" -gt 0 ] && [ "$bottom" -gt 0 ] || fail "a label is missing"
[ "$bottom" -gt "$top" ] || fail "the label made larger is not taller"
