#!/usr/bin/env bash
# A drawing file whose spline is given by the points it passes through alone, as many
# writers give it, opened with F3 on a virtual X display: the sketch window shows the
# spline, and so does the page saved as a PNG picture with F12.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"
cp "$(dirname "$0")/../ui/tests/data/fit_spline.dxf" "$work/spline.dxf"

open_in_new_sketch "$work/spline.dxf"

# The spline is the drawing's only entity: every dark pixel of the page is the spline's
# (the frame's first size leaves the page white from 50, 110 to 820, 730).
screenshot "$window"
read -r page_ink < <(dark_pixels 50 110 770 620)
echo "dark pixels on the page on screen: $page_ink"
[ "$page_ink" -ge 300 ] || fail "the sketch window does not show the spline"

keys_to "$window" F12
save=$(wait_for_window "File Save")
type_into "$save" "$work/spline.png"
wait_until 60 "F12 wrote no spline.png" test -s "$work/spline.png"
# Above the program's mark in the lower corner, only the spline is dark.
picture_ink=$(convert "$work/spline.png" -gravity North -crop 100%x90%+0+0 +repage \
  -colorspace gray -threshold 50% -negate -format '%[fx:mean*w*h]' info:)
echo "dark pixels in the picture: $picture_ink"
[ "${picture_ink%.*}" -ge 300 ] || fail "the picture does not show the spline"
