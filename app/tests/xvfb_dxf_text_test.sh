#!/usr/bin/env bash
# A drawing file of texts alone, in inches, opened with F3 on a virtual X display: each
# text is drawn where the file puts it, brought into feet with the drawing, and nowhere
# else. Two start at their insertion points, "Plan" is centred on its alignment point.
# Their letters above code 127 are drawn: the u's two dots, the squared sign.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"
cp "$(dirname "$0")/../ui/tests/data/dxf_texts.dxf" "$work/texts.dxf"

open_in_new_sketch "$work/texts.dxf"

screenshot "$window"
# The texts are the drawing's only entities: at the frame's first size "Plan", the
# kitchen's and the hall's texts fall in the first three boxes, and the page (white
# from 50, 110 to 820, 730) holds no other ink. The kitchen's u has its dots over it
# and the m its 2 beside its top.
{ read -r plan; read -r kitchen; read -r hall; read -r page; read -r dots; read -r squared; } < \
  <(dark_pixels 100 350 100 45 85 455 215 45 210 580 150 45 50 110 770 620 114 464 16 8 \
    280 462 18 14)
echo "dark pixels: Plan $plan, kitchen $kitchen, hall $hall, page $page, dots $dots, squared $squared"
[ "$plan" -ge 60 ] && [ "$kitchen" -ge 120 ] && [ "$hall" -ge 60 ] ||
  fail "the sketch window does not show each text in its place"
[ "$page" -eq $((plan + kitchen + hall)) ] || fail "the page shows ink outside the texts"
[ "$dots" -ge 4 ] && [ "$squared" -ge 10 ] || fail "the letters above code 127 are not drawn"
