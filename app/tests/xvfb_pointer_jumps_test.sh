#!/usr/bin/env bash
# Outlines picked by single pointer jumps in the real program under a window manager on a
# virtual X display, as a touch screen, a remote desktop or a fast hand sends them: the
# pointer goes to each corner with one move and clicks there, without moving between.
# Every corner lands on the grid point under the pointer (the grid is a foot; a foot is
# 13.6 pixels here), a few pixels off it on purpose, and the closed area, read over
# DDE, is the area of the rectangle in whole feet.
set -euo pipefail
program=$(realpath "$1")
ddeclient=$(realpath "$VORN_DDECLIENT")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"
start_window_manager

# Each row: the sketch's name, the sides in feet, the area, and the pixel offsets of the
# four corners from their grid points (x y for each corner, in order).
rows=(
  "jumpa 20 15 300.00 2 -2 -3 2 2 3 -2 -3"
  "jumpb 20 10 200.00 -3 3 3 -2 -2 -3 2 2"
)
for row in "${rows[@]}"; do
  read -r name width height area offsets <<<"$row"
  start_area_with_automatic_labels "$name"
  frame=$(shown_window "$name.VN2 (") || fail "the sketch's frame is gone"
  read -r fx fy _ _ < <(window_box "$frame")
  # The first corner's grid point, and whole feet from it, rounded.
  x0=$((fx + 208)) y0=$((fy + 246))
  x1=$((x0 + (width * 1360 + 50) / 100)) y1=$((y0 + (height * 1360 + 50) / 100))
  rectangle_by_jumps "$x0" "$y0" "$x1" "$y1" $offsets
  "$ddeclient" Vornwin IntegrateText request AreaSummaryText >"$work/client.log" 2>&1 ||
    fail "the client could not ask for the areas: $(cat "$work/client.log")"
  grep -q "^AreaSummaryText: GLA1=$area|" "$work/client.log" ||
    fail "$name is not $area: $(grep AreaSummaryText "$work/client.log")"
  echo "$name: $width x $height by single jumps is $area"
  if [ -n "${VORN_SCREENSHOT:-}" ]; then screenshot && cp "$work/screen.png" "${VORN_SCREENSHOT%.png}_$name.png"; fi
  kill_program
done
