#!/usr/bin/env bash
# Drives the program's own file dialogs and Full Screen on a virtual X display: F12
# saves the new sketch into a typed folder, F3 opens a copy of it from there, F12 saves
# a copy, and Ctrl+F hides the bars and shows them again.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
sketches="$work/sketches"
mkdir -p "$sketches"

start_program
frame=$(wait_for_window "Vornay Windows - [NONAME01.VN2 (")
# The first start asks for the first area's code; this test draws none.
prompt=$(wait_for_window "Define Area")
keys_to "$prompt" Escape
wait_until 60 "the define-area prompt stayed" window_gone "$prompt"

# Types into the dialog once it holds the focus, then presses Enter.
keys_to "$frame" F12
save=$(wait_for_window "File Save")
type_into "$save" "$sketches"
type_into "$save" "house"
wait_until 60 "F12 wrote no house.VN2" test -f "$sketches/house.VN2"
# The window now shows house.VN2; open the sketch again under another name.
cp "$sketches/house.VN2" "$sketches/other.VN2"

keys_to "$frame" F3
open=$(wait_for_window "File Open")
type_into "$open" "$sketches"
type_into "$open" "other.VN2"
opened=$(wait_for_window "/other.VN2 (1 of 1)")

keys_to "$opened" F12
save=$(wait_for_window "File Save")
type_into "$save" "copy"
copy_written() { [ -n "$(find "$work" -name copy.VN2)" ]; }
wait_until 60 "F12 wrote no copy.VN2" copy_written
echo "copy written: $(find "$work" -name copy.VN2)"

# Ctrl+F: the bars go and come back. The page inside is fitted to the draw area again,
# so only the docks at the frame's left and right edges are looked at; the docks may
# come back arranged a little differently, so "back" means not bare as in full screen.
screenshot_as() {
  screenshot "$frame"
  convert "$work/screen.png" -crop 60x600+0+40 +repage "$work/left.png"
  convert "$work/screen.png" -gravity NorthEast -crop 130x600+0+40 +repage "$work/right.png"
  convert "$work/left.png" "$work/right.png" +append "$work/$1.png"
}
differs() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" != 0 ]; }
wait_until 60 "the save dialog stayed" window_gone "$save"
wait_until_painted "$frame"
screenshot_as bars
keys_to "$frame" ctrl+f
bars_gone() { screenshot_as full && differs bars full; }
wait_until 60 "Ctrl+F changed nothing on the screen" bars_gone
keys_to "$frame" ctrl+f
bars_back() { screenshot_as back && differs full back; }
wait_until 60 "a second Ctrl+F did not bring the bars back" bars_back
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "full screen and back"
