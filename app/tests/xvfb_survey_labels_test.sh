#!/usr/bin/env bash
# Side labels of a site plan typed from deed calls keep one size on paper while the
# sketch rescales itself: the first call runs off the window and rescales it, the
# third rescales it again, and every label of the printed page has the size of the
# last one.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"

option_set() {
  convert "x:$1" -colorspace gray -threshold 50% -negate -crop "6x6+$2+$3" +repage -format '%[fx:mean*w*h]' info: |
    awk '{ exit !($1 >= 20) }'
}
caption_is() { [ "$(xdotool getwindowname "$1")" = "$2" ]; }
title_changed() { [ "$(xdotool getwindowname "$frame")" != "$1" ]; }
start_prompt="Enter direction (N), (S), (E), (W) or (C)urve, (G)oto Corner, (A)uto-Close. ESC to close dialog."

start_window_manager
start_program
frame=$(wait_for_window "NONAME01.VN2 (")
xdotool windowsize "$frame" 1270 1000
# A plain start asks for the first area's definition.
dialog=$(wait_for_window "Define Area")
keys_to "$dialog" S I T E Return
wait_until 60 "the define-area prompt did not turn to its name page" option_set "$dialog" 214 370
keys_to "$dialog" alt+a
wait_until 60 "Alt+A did not pick automatic side labels" option_set "$dialog" 214 337
keys_to "$dialog" Return
wait_until 60 "the define-area prompt did not close" window_gone "$dialog"

read -r left top _ _ < <(window_box "$frame")
prompt_shown() { convert "x:$frame" -gravity SouthWest -crop 340x20+0+0 +repage -format '%#' info:; }
start_prompt_shown=$(prompt_shown)
prompt_turned() { [ "$(prompt_shown)" != "$start_prompt_shown" ]; }
xdotool mousemove $((left + 300)) $((top + 600)) click 1
wait_until 60 "the click set no point of beginning" prompt_turned
keys_to "$frame" F11
deed=$(wait_for_window "Enter direction (N)")

# A call typed prompt by prompt: direction, degrees, no minutes or seconds, the other
# direction, the distance in feet.
call() {
  local title
  title=$(xdotool getwindowname "$frame")
  keys_to "$deed" "$1" Return $(echo "$2" | sed 's/./& /g') Return Return Return "$3" Return \
    $(echo "$4" | sed 's/./& /g') Return
  wait_until 60 "the call $* did not return to the first prompt" caption_is "$deed" "$start_prompt"
  if [ "$5" = rescales ]; then
    wait_until 60 "the call $* did not rescale the sketch" title_changed "$title"
  fi
  echo "after $1 $2 $3 $4: $(xdotool getwindowname "$frame")"
}
call N 45 E 1000 rescales
call S 45 E 300 keeps
call S 45 W 1400 rescales
call N 45 W 300 keeps
keys_to "$deed" Escape
wait_until 60 "Esc did not close the deed-call window" window_gone "$deed"

keys_to "$frame" ctrl+p
subject=$(wait_for_window "Subject Information")
keys_to "$subject" Return
control=$(wait_for_window "Print Control")
keys_to "$control" Return
file_dialog=$(wait_for_window "Print to File")
keys_to "$file_dialog" ctrl+a
xdotool type --delay 20 "$work/site.pdf"
keys_to "$file_dialog" Return
printed() { [ -s "$work/site.pdf" ] && pdftotext "$work/site.pdf" - >/dev/null 2>&1; }
wait_until 60 "no page was printed" printed

# Each label is turned along its side at 45 degrees; the box of its "45" grows with the
# size of its letters.
sizes=$(pdftotext -bbox "$work/site.pdf" - |
  sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)">45<.*/\1 \2 \3 \4/p' |
  awk '{ printf "%.3f\n", ($3 - $1) + ($4 - $2) }')
echo "the labels' sizes: $(echo $sizes)"
[ "$(echo "$sizes" | grep -c .)" = 4 ] || fail "the page does not show the four labels"
echo "$sizes" | sort -n | awk 'NR == 1 { low = $1 } END { exit !(low >= 0.98 * $1) }' ||
  fail "the labels made before a rescale print smaller than the last"
echo "every label prints at one size"
