#!/usr/bin/env bash
# A sketch survives a crash: the real program on a virtual X display draws an area
# in a new sketch "house", is killed, and on the next start offers the backup.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
backups="$work/data/vornwin/DATA/AUTOSAVE"
backup="$backups/house.VNB"
settings="$work/config/vornwin/registry"

# A new file named on the command line opens with the define-area prompt; its first
# answer picks the code, the second the name.
start_program house
frame=$(wait_for_window "house.VN2 (")
dialog=$(wait_for_window "Define Area")
keys_to "$dialog" Return
keys_to "$dialog" Return
sleep 1
click_at 200 250 500 250 500 500 200 500
[ -e "$backup" ] && fail "drawing sides wrote a backup"
keys_to "$frame" a
for _ in $(seq 100); do [ -s "$backup" ] && break; sleep 0.1; done
[ -s "$backup" ] || fail "closing the area wrote no backup"
echo "backup written after the area: $(stat -c %s "$backup") bytes"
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
