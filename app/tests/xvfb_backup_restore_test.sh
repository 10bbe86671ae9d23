#!/usr/bin/env bash
# A sketch survives a crash: the real program on a virtual X display draws an area
# in a new sketch "house", is killed, and on the next start offers the backup.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
backups="$work/data/vornwin/DATA/AUTOSAVE"
backup="$backups/house.VNB"
settings="$work/config/vornwin/registry"

# Dark pixels in rectangles of the last screenshot, one count a line; each rectangle
# is x y width height.
dark_pixels() {
  local crops=()
  while [ $# -ge 4 ]; do
    crops+=('(' -clone 0 -crop "$3x$4+$1+$2" +repage ')')
    shift 4
  done
  convert "$work/screen.png" -colorspace gray -threshold 50% -negate "${crops[@]}" -delete 0 \
    -format '%[fx:mean*w*h]\n' info:
}

# Pixels of a rectangle of the screen (x y width height) for which the expression
# holds.
pixels_where() {
  convert x:root -crop "$3x$4+$1+$2" +repage -fx "$5" -format '%[fx:mean*w*h]' info:
}

# Whether a radio button's dot (x y of the dot in the window) shows in a window.
option_set() {
  screenshot "$1"
  [ "$(dark_pixels "$2" "$3" 6 6)" -ge 20 ]
}

# A new file named on the command line opens with the define-area prompt. Its first
# answer picks the code and turns to the name page, where the side labels are
# "Manual"; Alt+A sets them to "Automatic" (a button's key clicks it a moment
# later), and Enter starts the outline.
start_program house
wait_for_window "house.VN2 (" >/dev/null
dialog=$(wait_for_window "Define Area")
keys_to "$dialog" Return
wait_until 60 "the define-area prompt did not turn to its name page" option_set "$dialog" 214 370
keys_to "$dialog" alt+a
wait_until 60 "Alt+A did not pick automatic side labels" option_set "$dialog" 214 337
keys_to "$dialog" Return
# The prompt is freed once the outline has begun: clicks from then on draw it.
wait_until 60 "the define-area prompt did not close" window_gone "$dialog"

# A click takes its corner from the last pointer move the program has handled, and
# the toolkit drops a move when another one waits behind it: each move is sent only
# once the program shows the one before. The first move of the outline fills the
# status bar's distance panel; after that the red rubber band follows the pointer,
# ending at the snapped point a few pixels off it.
distance_shown() { [ "$(pixels_where 620 822 40 16 'intensity < 0.5')" -ge 10 ]; }
band_reaches() { [ "$(pixels_where $(($1 - 7)) $(($2 - 7)) 15 15 'r > 0.5 && g < 0.5')" -gt 0 ]; }
xdotool mousemove 200 250
wait_until 60 "the program did not follow the pointer to the first corner" distance_shown
xdotool click 1

# Moves the pointer to a corner from 40 pixels above and left of it, as a hand would;
# the rubber band follows it to both places.
reach() {
  local x y step
  for step in 40 0; do
    x=$(($1 - step)) y=$(($2 - step))
    xdotool mousemove "$x" "$y"
    wait_until 60 "the rubber band did not follow the pointer to $x, $y" band_reaches "$x" "$y"
  done
}

# While it handles a click the program reads where the pointer is, and puts it back
# on the corner if it has moved on: the next move waits until the side the click
# ends shows black about its middle, where the band was red.
side_drawn() { [ "$(pixels_where $(($1 - 10)) $(($2 - 10)) 21 21 'r < 0.5')" -ge 20 ]; }
reach 500 250
xdotool click 1
wait_until 60 "the top side was not drawn" side_drawn 350 250
reach 500 500
xdotool click 1
wait_until 60 "the right side was not drawn" side_drawn 500 375
reach 200 500
xdotool click 1
wait_until 60 "the bottom side was not drawn" side_drawn 350 500
[ -e "$backup" ] && fail "drawing sides wrote a backup"
reach 200 250
# A click back on the first corner closes the area, with no other input after it.
xdotool click 1
wait_until 60 "closing the area on its first corner wrote no backup" test -s "$backup"
echo "backup written after the area: $(stat -c %s "$backup") bytes"

# The outline is straight along its top and left sides, and two of its side labels
# stand by its right-hand corners.
xdotool mousemove 700 700
outline_painted() {
  screenshot
  read -r top left upper_label lower_label inside < <(
    dark_pixels 340 246 20 9  196 365 9 20  485 222 35 18  505 485 18 35  300 320 100 100 | paste -sd ' ')
  [ "$top" = 20 ] && [ "$left" = 20 ] && [ "$upper_label" -ge 10 ] && [ "$lower_label" -ge 10 ] &&
    [ "$inside" = 0 ]
}
# A loaded machine may paint late: look again until the outline shows; the checks
# below say what is missing.
poll 60 outline_painted || true
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "outline pixels: top $top, left $left; label pixels: $upper_label, $lower_label; inside $inside"
[ "$top" = 20 ] && [ "$left" = 20 ] || fail "the outline's sides are not single straight lines"
[ "$upper_label" -ge 10 ] && [ "$lower_label" -ge 10 ] || fail "no side labels by the corners"
[ "$inside" = 0 ] || fail "marks inside the area"
kill_program

# A start with a file argument offers the backups too, before the file opens; No
# keeps them, and the file's define-area prompt is the start's last step.
start_program other
offer=$(wait_for_window "Restore Backup Files")
keys_to "$offer" alt+n
wait_for_window "other.VN2 (" >/dev/null
wait_for_window "Define Area" >/dev/null
[ -z "$(window_titled "house.VN2 (")" ] || fail "No reopened the backup"
kill_program

# Started without arguments it offers house.VNB; Yes reopens it modified, so that
# ending the program asks to save it.
start_program
offer=$(wait_for_window "Restore Backup Files")
keys_to "$offer" alt+y
frame=$(wait_for_window "house.VN2 (")
echo "restored: $(xprop -id "$frame" WM_NAME)"
keys_to "$frame" alt+F4
# The save question is a box captioned with the program's title alone.
save_question_asked() { [[ $(xwininfo -root -tree) == *'"Vornay Windows": ("vornwin2"'* ]]; }
wait_until 60 "ending asked nothing about the restored sketch" save_question_asked
kill_program

# "Do not show me this box again." with No turns the offer off and reopens nothing;
# a normal end then deletes the backups.
start_program
offer=$(wait_for_window "Restore Backup Files")
# The check box sits at the dialog's lower left, above the buttons.
xdotool mousemove --window "$offer" 20 328 click 1
box_ticked() {
  screenshot "$offer"
  [ "$(dark_pixels 11 321 14 14)" -ge 10 ]
}
wait_until 60 "the check box did not tick" box_ticked
keys_to "$offer" alt+n
frame=$(wait_for_window "NONAME01.VN2 (")
[ -z "$(window_titled "house.VN2 (")" ] || fail "No reopened the backup"
# The new sketch's define-area prompt comes first; Esc leaves the window empty.
keys_to "$(wait_for_window "Define Area")" Escape
keys_to "$frame" alt+F4
wait_for_exit
grep -rqs "Auto-Save Dialog=0" "$settings" || fail "the offer was not turned off in the settings"
[ -z "$(ls -A "$backups")" ] || fail "a normal end left backups: $(ls "$backups")"
echo "offer off, backups deleted at the end"
