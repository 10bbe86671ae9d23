#!/usr/bin/env bash
# A sketch survives a crash: the real program on a virtual X display draws an area
# in a new sketch "house", is killed, and on the next start offers the backup.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
backups="$work/data/vornwin/DATA/AUTOSAVE"
backup="$backups/house.VNB"
settings="$work/config/vornwin/registry"

# Dark pixels in a rectangle of the screenshot: x y width height.
dark_pixels() {
  convert "$work/screen.png" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 50% -negate \
    -format '%[fx:mean*w*h]' info:
}

# A new file named on the command line opens with the define-area prompt; its first
# answer picks the code, then the name with automatic side labels.
start_program house
frame=$(wait_for_window "house.VN2 (")
dialog=$(wait_for_window "Define Area")
keys_to "$dialog" Return
keys_to "$dialog" alt+a Return
sleep 1
click_at 200 250 500 250 500 500 200 500
[ -e "$backup" ] && fail "drawing sides wrote a backup"
# A click back on the first corner closes the area, with no other input after it.
click_at 200 250
for _ in $(seq 100); do [ -s "$backup" ] && break; sleep 0.1; done
[ -s "$backup" ] || fail "closing the area on its first corner wrote no backup"
echo "backup written after the area: $(stat -c %s "$backup") bytes"

# The outline is straight along its top and left sides, and two of its side labels
# stand by its right-hand corners.
xdotool mousemove 700 700
# A loaded machine may paint late: look again for up to ten seconds.
for _ in $(seq 20); do
  sleep 0.5
  import -window root "$work/screen.png"
  top=$(dark_pixels 340 246 20 9)
  left=$(dark_pixels 196 365 9 20)
  upper_label=$(dark_pixels 485 222 35 18)
  lower_label=$(dark_pixels 505 485 18 35)
  inside=$(dark_pixels 300 320 100 100)
  [ "$top" = 20 ] && [ "$left" = 20 ] && [ "$upper_label" -ge 10 ] && [ "$lower_label" -ge 10 ] &&
    [ "$inside" = 0 ] && break
done
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "outline pixels: top $top, left $left; label pixels: $upper_label, $lower_label; inside $inside"
[ "$top" = 20 ] && [ "$left" = 20 ] || fail "the outline's sides are not single straight lines"
[ "$upper_label" -ge 10 ] && [ "$lower_label" -ge 10 ] || fail "no side labels by the corners"
[ "$inside" = 0 ] || fail "marks inside the area"
kill_program

# A start with a file argument never offers the backups.
start_program other
wait_for_window "other.VN2 (" >/dev/null
sleep 3
[ -z "$(window_titled "Restore Backup Files")" ] || fail "a start with a file offered the backups"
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
for _ in $(seq 100); do
  xwininfo -root -tree | grep -q '"Vornay Windows": ("vornwin2"' && break
  sleep 0.1
done
xwininfo -root -tree | grep -q '"Vornay Windows": ("vornwin2"' || fail "ending asked nothing about the restored sketch"
kill_program

# "Do not show me this box again." with No turns the offer off and reopens nothing;
# a normal end then deletes the backups.
start_program
offer=$(wait_for_window "Restore Backup Files")
# The check box sits at the dialog's lower left, above the buttons.
xdotool mousemove --window "$offer" 20 328 click 1
sleep 0.5
keys_to "$offer" alt+n
frame=$(wait_for_window "NONAME01.VN2 (")
[ -z "$(window_titled "house.VN2 (")" ] || fail "No reopened the backup"
keys_to "$frame" alt+F4
wait_for_exit
grep -rqs "Auto-Save Dialog=0" "$settings" || fail "the offer was not turned off in the settings"
[ -z "$(ls -A "$backups")" ] || fail "a normal end left backups: $(ls "$backups")"
echo "offer off, backups deleted at the end"
