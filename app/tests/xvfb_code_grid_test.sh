#!/usr/bin/env bash
# The code-grid define-area style on the real program on a virtual X display: with
# "TrazelMode" 2, F4 opens the grid; a double click on the GLA row opens "Name Area",
# a name typed and Enter start the outline, and four corners and the first again close
# it. The sketch's area list and summary, read over DDE, hold GLA1 under that name.
set -euo pipefail
program=$(realpath "$1")
ddeclient=$(realpath "$VORN_DDECLIENT")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

# The code grid, side labels posted at once, and no define-area prompt at the start.
mkdir -p "$work/config/vornwin/registry"
cat >"$work/config/vornwin/registry/HKEY_CURRENT_USER.reg" <<'EOF'
VORN REGISTRY 1
[Software\Vornay Software\Configuration\CAD]
dword Dimension Placement=0
dword Show Define Area Dialog on startup=0
[Software\Vornay Software\Configuration\v2]
dword TrazelMode=2
EOF

# A sketch named on the command line is bound to the forms program, which may then
# ask for its areas.
start_program house
frame=$(wait_for_window "house.VN2 (")
keys_to "$frame" F4
grid=$(wait_for_window "Define Area")
echo "F4 opened the code grid"

# The GLA row is the grid's first, under the level buttons and the header.
eval "$(xdotool getwindowgeometry --shell "$grid")"
xdotool mousemove $((X + 100)) $((Y + 105)) click --repeat 2 --delay 80 1
name=$(wait_for_window "Name Area  (GLA1)")
echo "a double click on GLA named the area in \"Name Area  (GLA1)\""
# The name offered is selected: typing replaces it.
keys_to "$name" End shift+Home
xdotool type --delay 50 "Main House"
close_first_area_prompt "$name" Return
window_gone "$grid" || fail "the code grid stayed after the area was named"

house_square
echo "the outline is closed"

"$ddeclient" Vornwin IntegrateText request PageListText request AreaSummaryText >"$work/client.log" 2>&1 ||
  fail "the client could not ask for the areas: $(cat "$work/client.log")"
cat "$work/client.log"
grep -q "^PageListText: .*Main House|GLA1|" "$work/client.log" || fail "no GLA1 area named Main House"
grep -q "^AreaSummaryText: GLA1=[1-9]" "$work/client.log" || fail "the summary has no GLA1 total"
