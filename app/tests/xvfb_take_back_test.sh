#!/usr/bin/env bash
# Takes back a side of an outline in the real program on a virtual X display: a new
# sketch defines an area with automatic side labels, clicks at A, B and C draw two
# sides, and the pointer goes on to D. A first right click puts the pointer back on C;
# a second takes side B-C off the screen, and moves leave no trace of it; Insert puts
# it back.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

start_area_with_automatic_labels house
ax=200 ay=250 bx=500 by=250 qx=500 qy=500
begin_outline "$ax" "$ay"
side_to "$bx" "$by" 350 250 A-B
side_to "$qx" "$qy" 500 375 B-C
reach 200 500

# The middle of side B-C in black; the red band may lie along it.
side_shown() {
  screenshot
  side_drawn 500 375
}
side_gone() { ! side_shown; }
# Grid snap may have moved C by up to half a grid step: a foot is about 13 pixels here.
pointer_on_c() {
  eval "$(xdotool getmouselocation --shell)"
  [ "$X" -ge $((qx - 8)) ] && [ "$X" -le $((qx + 8)) ] && [ "$Y" -ge $((qy - 8)) ] && [ "$Y" -le $((qy + 8)) ]
}

wait_until 60 "side B-C was not drawn" side_shown
xdotool click 3
wait_until 60 "the first right click did not put the pointer on C" pointer_on_c
side_shown || fail "the first right click took a side off"
xdotool click 3
wait_until 60 "the second right click left side B-C on the screen" side_gone
reach 300 300
reach 250 420
side_gone || fail "a ghost of side B-C after a move"
keys_to "$(wait_for_window "house.VN2 (")" Insert
wait_until 60 "Insert did not put side B-C back" side_shown
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "side B-C taken back and put back; pointer on C after the first right click"
