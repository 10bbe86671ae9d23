#!/usr/bin/env bash
# The sketch window's popup and hidden Toggle Dimensions on the real program on a
# virtual X display: a rectangle drawn with automatic side labels; Ctrl+F10 steps the
# page's dimension mode 1, 2, 0: at 2 the labels above the top side are gone, back at
# 0 they are drawn again; a right click beside the drawing panel opens the popup.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

start_area_with_automatic_labels house
begin_outline 200 250
side_to 500 250 350 250 top
side_to 500 500 500 375 right
side_to 200 500 350 500 bottom
side_to 200 250 200 375 left
frame=$(shown_window "house.VN2 (") || fail "the sketch's frame is gone"
xdotool mousemove 700 700

# The top side's label stands inside the rectangle just below the side.
label_pixels() {
  screenshot
  dark_pixels 300 258 100 30
}
labelled() { [ "$(label_pixels)" -ge 10 ]; }
unlabelled() { [ "$(label_pixels)" = 0 ]; }
wait_until 60 "the top side shows no label" labelled
keys_to "$frame" ctrl+F10
wait_until 60 "mode 1 lost the top side's label" labelled
keys_to "$frame" ctrl+F10
wait_until 60 "mode 2 left the top side's label" unlabelled
echo "mode 2: no label below the top side"
keys_to "$frame" ctrl+F10
wait_until 60 "back at mode 0 the top side has no label" labelled
echo "mode 0: the top side's label drawn again ($(label_pixels) dark pixels)"

# The grey area right of the drawing panel is the window's own.
xdotool mousemove 1200 500 click 3
popup_shown() {
  screenshot
  [ "$(dark_pixels 1200 500 60 200)" -ge 200 ]
}
wait_until 60 "a right click beside the panel opened no popup" popup_shown
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "the popup is open"
xdotool key Escape
