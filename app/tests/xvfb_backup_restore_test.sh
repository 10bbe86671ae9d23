#!/usr/bin/env bash
# A sketch survives a crash: the real program on a virtual X display draws an area
# in a new sketch "house", is killed, and on the next start offers the backup.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"
backups="$work/data/vornwin/DATA/AUTOSAVE"
backup="$backups/house.VNB"
settings="$work/config/vornwin/registry"

start_area_with_automatic_labels house
begin_outline 200 250
side_to 500 250 350 250 top
side_to 500 500 500 375 right
side_to 200 500 350 500 bottom
[ -e "$backup" ] && fail "drawing sides wrote a backup"
reach 200 250
# A click back on the first corner closes the area, with no other input after it.
xdotool click 1
wait_until 60 "closing the area on its first corner wrote no backup" test -s "$backup"
echo "backup written after the area: $(stat -c %s "$backup") bytes"

# The outline is straight along its top and left sides, a band of its definition's
# width that crosses each line of a box across the side equally, and two of its side
# labels stand by its right-hand corners.
xdotool mousemove 700 700
straight_band() { [ "$1" -gt 0 ] && [ $(($1 % 20)) = 0 ]; }
outline_painted() {
  screenshot
  read -r top left upper_label lower_label inside < <(
    dark_pixels 340 246 20 9  196 365 9 20  485 222 35 18  505 485 18 35  300 320 100 100 | paste -sd ' ')
  straight_band "$top" && straight_band "$left" && [ "$upper_label" -ge 10 ] &&
    [ "$lower_label" -ge 10 ] && [ "$inside" = 0 ]
}
# A loaded machine may paint late: look again until the outline shows; the checks
# below say what is missing.
poll 60 outline_painted || true
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "outline pixels: top $top, left $left; label pixels: $upper_label, $lower_label; inside $inside"
straight_band "$top" && straight_band "$left" || fail "the outline's sides are not straight"
[ "$upper_label" -ge 10 ] && [ "$lower_label" -ge 10 ] || fail "no side labels by the corners"
[ "$inside" = 0 ] || fail "marks inside the area"
kill_program

# A start with a file argument, as a forms program makes it, offers no backups and
# deletes none: the file opens with its define-area prompt, and house.VNB waits for
# the next plain start.
start_program other
wait_for_window "other.VN2 (" >/dev/null
wait_for_window "Define Area" >/dev/null
[ -z "$(window_titled "Restore Backup Files")" ] || fail "a start with a file offered the backups"
[ -z "$(window_titled "house.VN2 (")" ] || fail "a start with a file reopened the backup"
[ -e "$backup" ] || fail "a start with a file deleted the backup"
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
# The new sketch's define-area prompt comes first; Esc leaves the window empty. While
# the prompt is open the frame takes no keys.
prompt=$(wait_for_window "Define Area")
keys_to "$prompt" Escape
wait_until 60 "the define-area prompt did not close" window_gone "$prompt"
keys_to "$frame" alt+F4
wait_for_exit
grep -rqs "Auto-Save Dialog=0" "$settings" || fail "the offer was not turned off in the settings"
[ -z "$(ls -A "$backups")" ] || fail "a normal end left backups: $(ls "$backups")"
echo "offer off, backups deleted at the end"
