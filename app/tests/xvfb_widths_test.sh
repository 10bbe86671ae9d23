#!/usr/bin/env bash
# Outlines of one code drawn with the same pen in the real program under a window manager
# on a virtual X display: a rectangle picked corner by corner, then a circle of the same
# code made an area's outline by clicking its centre and a point on its radius. Both
# outlines are as thick on the screen, and thicker than a hairline.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"
start_window_manager

start_area_with_automatic_labels widths
frame=$(shown_window "widths.VN2 (") || fail "the sketch's frame is gone"
read -r cx cy < <(xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')

# A foot is 13.6 pixels. The first area is a rectangle left of the middle, picked corner
# by corner.
x0=$((cx - 299)) x1=$((cx - 163)) y0=$((cy - 95)) y1=$((cy + 95))
rectangle_by_jumps "$x0" "$y0" "$x1" "$y1" 0 0 0 0 0 0 0 0

# A second area of the same code: Draw, Define Area (F4), the name page, OK.
dialog_changed() { ! window_unchanged "$dialog"; }
keys_to "$frame" F4
dialog=$(wait_for_window "Define Area")
wait_until_painted "$dialog"
keys_to "$dialog" Return
wait_until 60 "the define-area dialog did not turn to its name page" dialog_changed
keys_to "$dialog" Return
wait_until 60 "the define-area dialog did not close" window_gone "$dialog"

# Its outline is a circle: Draw, New Item, Circle.
submenu_item "$frame" d i Draw "New Item"

# A click on the centre is a press and a release on one point; the rubber circle follows
# the pointer to the radius point ten feet right of it, where the second click ends it.
jump_click "$cx" "$cy"
circle_follows() { [ "$(pixels_where $((cx + 129)) $((cy - 7)) 15 15 'r > 0.5 && g < 0.5')" -gt 0 ]; }
for x in $((cx + 68)) $((cx + 136)); do
  xdotool mousemove "$x" "$cy"
done
wait_until 60 "no rubber circle followed the pointer" circle_follows
xdotool click 1
circle_drawn() { [ "$(pixels_where $((cx + 126)) $((cy - 10)) 21 21 'r < 0.5')" -ge 20 ]; }
wait_until 60 "the circle was not drawn as the outline" circle_drawn

# The ink across each outline, on the row through the circle's centre.
screenshot
read -r circle side < <(dark_pixels $((cx + 120)) "$cy" 32 1 $((x0 - 16)) "$cy" 32 1 | xargs)
echo "outline thickness: circle $circle px, rectangle side $side px"
[ "$circle" -ge 3 ] || fail "the circle's outline is a hairline ($circle px)"
[ "$circle" = "$side" ] || fail "the circle's outline is $circle px, the rectangle's $side px"
if [ -n "${VORN_SCREENSHOT:-}" ]; then cp "$work/screen.png" "$VORN_SCREENSHOT"; fi
