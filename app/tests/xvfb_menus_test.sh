#!/usr/bin/env bash
# The hidden Toggle Dimensions item and the popup on the real program on a virtual X
# display: a rectangle drawn with automatic side labels; Ctrl+F10 steps the page's
# dimension mode 1, 2, 0: at 2 the top side's label is gone, back at 0 it is drawn
# again; a right click beside the drawing panel opens the sketch window's popup.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

draw_house
xdotool mousemove 700 700

# The top side's label stands above the side's right end.
label_pixels() {
  screenshot
  dark_pixels 486 226 40 18
}
labelled() { [ "$(label_pixels)" -ge 10 ]; }
unlabelled() { [ "$(label_pixels)" = 0 ]; }
wait_until 60 "the top side shows no label" labelled
# Mode 1 places the labels from the sides' other ends; mode 2 takes them away.
keys_to "$frame" ctrl+F10 ctrl+F10
wait_until 60 "mode 2 left the top side's label" unlabelled
echo "mode 2: no label at the top side"
keys_to "$frame" ctrl+F10
wait_until 60 "back at mode 0 the top side has no label" labelled
echo "mode 0: the top side's label drawn again ($(label_pixels) dark pixels)"

# A right click on the grey area right of the drawing panel, the window's own, opens
# a window there: the sketch window's popup of sixteen rows, taller than the frame's
# popup of five. (The virtual display shows menus unpainted: the size tells them.)
xdotool mousemove 815 400 click 3
popup_height() {
  xwininfo -root -tree | grep -F '"Vornay Windows"' | grep -F '+815+400  ' |
    sed -E 's/.* [0-9]+x([0-9]+)\+815\+400 .*/\1/' | head -1
}
popup_open() { [ "$(popup_height)" -ge 200 ] 2>/dev/null; }
wait_until 60 "a right click beside the panel opened no popup of the sketch window" popup_open
screenshot
if [ -n "${VORN_SCREENSHOT:-}" ]; then cp "$work/screen.png" "$VORN_SCREENSHOT"; fi
echo "the sketch window's popup is open, $(popup_height) pixels tall"
