#!/usr/bin/env bash
# Draws an outline in the real program on a virtual X display: a new sketch's area with
# automatic side labels, two clicks give its first side, F7 opens "Curve Properties", where 180 degrees to the left
# is chosen, and a third click ends a half circle. The screenshot shows the half
# circle's apex and nothing at the middle of its chord.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

start_area_with_automatic_labels curve
window=$(wait_for_window "curve.VN2 (")

# The white page panel's box, as "width height left top".
page_box() {
  screenshot
  convert "$work/screen.png" -fill black +opaque white -format '%@' info: | tr 'x+' '  '
}
page_shown() {
  read -r page_width page_height page_left page_top < <(page_box)
  [ "${page_width:-0}" -gt 300 ] && [ "${page_height:-0}" -gt 300 ]
}
wait_until 60 "no page panel appeared" page_shown
cx=$((page_left + page_width / 2))
cy=$((page_top + page_height / 2))

begin_outline "$((cx - 60))" "$((cy + 60))"
side_to "$((cx - 60))" "$cy" "$((cx - 60))" "$((cy + 30))" first
keys_to "$window" F7
curve_window() { xdotool search --name "Curve Properties" 2>/dev/null | head -1; }
curve_shown() { [ -n "$(curve_window)" ]; }
wait_until 60 "F7 opened no Curve Properties" curve_shown
curve=$(curve_window)
keys_to "$curve" alt+1 alt+l Return
wait_until 60 "Curve Properties stayed" window_gone "$curve"
reach "$((cx + 60))" "$cy"
xdotool click 1
# The pointer leaves the chord's line, along which the program draws a guide while the
# pointer stays level with the side's start; the band follows it once the click is handled.
# On a loaded machine a move sent while the click is still being handled may not be
# followed: the hand moves again by a pixel, as a user's would.
nudge=0
band_follows() {
  nudge=$((1 - nudge))
  xdotool mousemove "$((cx + 100 + nudge))" "$((cy + 100))"
  sleep 0.2
  band_reaches "$((cx + 100))" "$((cy + 100))"
}
wait_until 60 "the band did not follow the pointer from the half circle's end" band_follows

# Whether the box (width, height, left, top) of the screenshot holds a pixel that is
# not white.
marked_in() {
  [ "$(convert "$work/screen.png" -crop "$1x$2+$3+$4" +repage -fill black +opaque white \
        -format '%[fx:minima.r < 1]' info:)" = 1 ]
}
# "Left" bends the side counter-clockwise: from its start going right, the half circle
# hangs below its chord, its apex half the chord's length down. Grid snap may move the
# picks by a few pixels.
apex_drawn() {
  screenshot
  marked_in 5 21 "$((cx - 2))" "$((cy + 50))"
}
poll 60 apex_drawn && drawn=1 || drawn=0
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
[ "$drawn" = 1 ] || fail "no outline at the half circle's apex"
marked_in 5 5 "$((cx - 2))" "$((cy - 2))" && fail "outline pixels at the middle of the chord"
echo "half circle drawn: apex marked, chord middle clear"
