#!/usr/bin/env bash
# The prompt line of the real program under a window manager on a virtual X display: a
# command started and left undone gives back the prompt shown before it, not the hint of
# the button that started it nor its own step's. A sketch with one area, then case by
# case:
#   toolbar  the Rectangle button of the toolbar, the pointer on the page, Esc;
#   palette  the Rotate Sketch button of the palette, the pointer on the page, Esc;
#   line     Draw, New Item, Line, its first point picked, the right button.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"
start_window_manager

start_area_with_automatic_labels prompts
frame=$(shown_window "prompts.VN2 (") || fail "the sketch's frame is gone"
read -r fx fy _ _ < <(window_box "$frame")
rectangle_by_jumps $((fx + 208)) $((fy + 246)) $((fx + 480)) $((fy + 450)) 0 0 0 0 0 0 0 0

# A button clicked, then the pointer on the page, where a hand goes next.
button() {
  xdotool mousemove $((fx + $1)) $((fy + $2)) click 1
  xdotool mousemove $((fx + 700)) $((fy + 600))
}
case_toolbar() {
  button 19 421
  keys_to "$frame" Escape
}
case_palette() {
  button 1120 297
  keys_to "$frame" Escape
}
case_line() {
  keys_to "$frame" alt+d
  xdotool key Down Right l
  xdotool mousemove $((fx + 595)) $((fy + 580)) mousemove $((fx + 600)) $((fy + 580))
  local before_pick
  before_pick=$(prompt_picture)
  xdotool click 1
  wait_until 60 "the line's first point was not picked" prompt_changed "$before_pick"
  xdotool mousemove $((fx + 700)) $((fy + 650))
  wait_until 60 "the program did not follow the pointer" band_reaches $((fx + 700)) $((fy + 650))
  xdotool click 3
}

# VORN_CASES runs some of the cases only, as named.
for name in ${VORN_CASES:-toolbar palette line}; do
  before=$(prompt_picture)
  "case_$name"
  wait_until 30 "$name: the prompt shown before did not come back" prompt_is "$before"
  if [ -n "${VORN_SCREENSHOT:-}" ]; then screenshot && cp "$work/screen.png" "${VORN_SCREENSHOT%.png}_$name.png"; fi
  echo "$name: the prompt from before is back"
done
