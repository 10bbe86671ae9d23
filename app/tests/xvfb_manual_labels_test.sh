#!/usr/bin/env bash
# Side labels placed by hand on the real program on a virtual X display, with fresh
# settings: F4, Enter, Enter, then each corner's click is followed by a click where
# the side's label goes; the bottom side's label is made larger with + twice before
# its click, and stands taller than the top side's.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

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
# The first Enter picks the code and turns to the name page, whose side labels are
# "Manual" with fresh settings; the second starts the outline.
close_first_area_prompt "$(wait_for_window "Define Area")" Return Return

# The label being placed follows the pointer in red, as the rubber band does; a
# placed label shows black about the point where it was put, clear of the sides. The
# next move waits for it: the program puts the pointer back on the corner then.
label_placed() { [ "$(pixels_where $(($1 - 15)) $(($2 - 15)) 31 31 'r < 0.5')" -ge 10 ]; }
# Puts the side's label down at the point, larger by the number of + presses.
place_label() {
  local x=$1 y=$2 larger=${3:-0}
  reach "$x" "$y"
  for ((press = 0; press < larger; press++)); do keys_to "$frame" plus; done
  [ "$larger" -gt 0 ] && reach "$x" "$y"
  xdotool click 1
  wait_until 60 "the label at $x, $y was not placed" label_placed "$x" "$y"
}

begin_outline 200 250
side_to 500 250 350 250 top
place_label 350 280
side_to 500 500 500 375 right
place_label 440 375
side_to 200 500 350 500 bottom
place_label 350 460 2
side_to 200 250 200 375 left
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
