#!/usr/bin/env bash
# Selecting and deleting in the real program on a virtual X display: a rectangle
# drawn with automatic side labels; a click on its top side shows red squares at the
# side's corners and a blue triangle between; Delete and OK take the side's first
# corner away, so that three corners remain and the area summary changes.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

draw_house

# The status bar's prompt and area summary, left of the measurement panels.
summary() { convert x:root -crop 600x22+0+818 +repage -format '%#' info:; }
# Corners land on the snap grid a few pixels off the pointer: grips are looked for
# in the 25 pixels about each.
coloured_about() { [ "$(pixels_where $(($1 - 12)) $(($2 - 12)) 25 25 "$3")" -ge 20 ]; }
# Grips are drawn inverting what lies under them: red and blue over white, cyan and
# yellow over the outline's wide sides.
red='(r > 0.5 && g < 0.3 && b < 0.3) || (r < 0.3 && g > 0.5 && b > 0.5)'
blue='(b > 0.5 && r < 0.3 && g < 0.3) || (b < 0.3 && r > 0.5 && g > 0.5)'
grips_shown() {
  coloured_about 200 "$top" "$red" && coloured_about 500 "$top" "$red" && coloured_about 350 "$top" "$blue"
}
# A click picks at the last pointer move the program has handled, which shows
# nothing with no command active: the move and click are sent again until the grips
# show.
click_top_side() {
  xdotool mousemove 350 $((top - 10))
  xdotool mousemove 350 "$top" click 1
  poll 5 grips_shown
}
xdotool mousemove 700 700
before=$(summary)
# The row of the top side, on the snap grid near the corners' row.
screenshot
for top in $(seq 240 260) none; do
  [ "$top" = none ] && fail "no top side near row 250"
  [ "$(dark_pixels 345 "$top" 10 1)" -ge 8 ] && break
done
wait_until 60 "a click on the top side showed no grips" click_top_side
[ -n "${VORN_SCREENSHOT:-}" ] && screenshot && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "grips shown on the top side"

frame=$(shown_window "house.VN2 (") || fail "the sketch's frame is gone"
keys_to "$frame" Delete
question=$(wait_for_window "Information")
keys_to "$question" Return
wait_until 60 "the question did not close" window_gone "$question"

# The first corner went: the top and left sides with it, the side from the lower
# left corner to the upper right one came; the summary shows the new size.
three_corners() {
  screenshot
  read -r top left diagonal < <(dark_pixels 340 246 20 9  196 365 9 20  340 365 20 20 | paste -sd ' ')
  [ "$top" = 0 ] && [ "$left" = 0 ] && [ "$diagonal" -ge 10 ]
}
wait_until 60 "the outline did not lose its first corner" three_corners
[ "$(summary)" != "$before" ] || fail "the area summary did not change"
echo "three corners remain; the summary changed"
