#!/usr/bin/env bash
# Handheld sketches in the real program on a virtual X display, the handheld converter
# registered as an installer would: house.pvn named on the command line opens with its
# outline on the page; F12 writes copy.pvn, which opens again with the outline; a
# damaged plan.pvn, named on the command line or opened by File > Open, gives a box (its
# text, "File format not recognized.", is checked offscreen) and leaves no window.
# house.pvn holds a 40 x 30 ft GLA1 outline, written by the program's own export.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
[ -n "${VORN_PVFILES:-}" ] || fail "no handheld converter named in VORN_PVFILES"
cp "$(dirname "$0")/data/house.pvn" "$work/house.pvn"
printf 'not a handheld sketch\n' >"$work/plan.pvn"

# The white page panel's box in the last screenshot, as "width height left top".
page_box() {
  convert "$work/screen.png" -fill black +opaque white -format '%@' info: 2>/dev/null | tr 'x+' '  '
}
# An outline on the page: a dark row and a dark column, each across more than half of
# the page. A window whose page is not laid out shows its grey background alone.
outline_shown() {
  local width height left top rows columns
  screenshot
  read -r width height left top < <(page_box)
  [ "${width:-0}" -gt 300 ] && [ "${height:-0}" -gt 300 ] || return 1
  convert "$work/screen.png" -crop "${width}x${height}+${left}+${top}" +repage \
    -colorspace gray -threshold 50% -negate "$work/page.png"
  rows=$(convert "$work/page.png" -scale "1x${height}!" -format '%[fx:maxima]' info:)
  columns=$(convert "$work/page.png" -scale "${width}x1!" -format '%[fx:maxima]' info:)
  awk -v r="$rows" -v c="$columns" 'BEGIN { exit !(r > 0.5 && c > 0.5) }'
}

start_program house.pvn
window=$(wait_for_window "house.pvn (")
echo "opened: $(xprop -id "$window" WM_NAME)"
# A window is mapped before it is painted: look again until the outline shows.
poll 60 outline_shown && shown=1 || shown=0
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
[ "$shown" = 1 ] || fail "house.pvn shows no outline on its page"

# F12 with the program's own save dialog, the typed name in the folder shown.
keys_to "$window" F12
save=$(wait_for_window "File Save")
type_into "$save" "copy.pvn"
copy_written() { [ -n "$(find "$work" -name copy.pvn -size +0)" ]; }
wait_until 60 "F12 wrote no copy.pvn" copy_written
copy=$(find "$work" -name copy.pvn | head -1)
kill_program

start_program "$copy"
wait_for_window "copy.pvn (" >/dev/null
poll 60 outline_shown || fail "copy.pvn shows no outline on its page"
echo "copy.pvn opens with the outline"
kill_program

# The advice box: a dialog captioned with the program's title alone.
advice_box() {
  local id
  for id in $(window_titled '"Vornay Windows": ('); do
    [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) == *DIALOG* ]] || continue
    [[ $(xwininfo -id "$id" 2>/dev/null) == *"Map State: IsViewable"* ]] && { echo "$id"; return 0; }
  done
  return 1
}
no_plan_window() { [ -z "$(window_titled "plan.pvn")" ]; }

start_program plan.pvn
box=$(wait_until 60 "a damaged plan.pvn on the command line said nothing" advice_box)
keys_to "$box" Return
wait_until 60 "the box stayed" window_gone "$box"
wait_until 60 "a window for the damaged plan.pvn stayed" no_plan_window
echo "plan.pvn on the command line: a box, no window"
program_ended && fail "the program ended"

# File > Open of it from the folder the program was started in.
frame=$(wait_for_window '"Vornay Windows')
keys_to "$frame" F3
open=$(wait_for_window "File Open")
type_into "$open" "$work"
xdotool type --delay 20 "plan.pvn"
xdotool key Return
box=$(wait_until 60 "File > Open of the damaged plan.pvn said nothing" advice_box)
keys_to "$box" Return
wait_until 60 "the box stayed" window_gone "$box"
wait_until 60 "File > Open left a window for the damaged plan.pvn" no_plan_window
echo "plan.pvn by File > Open: a box, no window"
