#!/usr/bin/env bash
# Deed calls typed on the real program on a virtual X display: a SITE area started with
# automatic side labels and its point of beginning clicked; F11 opens the deed-call
# window, whose caption is the prompt; a call north 45 degrees east, 100 feet, typed
# prompt by prompt draws its side on the 45 degree line from the point of beginning;
# Esc closes the window.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"

option_set() {
  convert "x:$1" -colorspace gray -threshold 50% -negate -crop "6x6+$2+$3" +repage -format '%[fx:mean*w*h]' info: |
    awk '{ exit !($1 >= 20) }'
}
pointer() { xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/'; }
caption_is() { [ "$(xdotool getwindowname "$1")" = "$2" ]; }
dark_near() { [ "$(pixels_where $(($1 - 2)) $(($2 - 2)) 5 5 'intensity < 0.5')" -ge 1 ]; }

start_prompt="Enter direction (N), (S), (E), (W) or (C)urve, (G)oto Corner, (A)uto-Close. ESC to close dialog."
degrees_prompt="Enter degrees (0-90) and press ENTER. ESC to reset call."

start_program
frame=$(wait_for_window "NONAME01.VN2 (")
xdotool windowsize "$frame" 1270 1000
keys_to "$frame" F4
dialog=$(wait_for_window "Define Area")
# The code list finds the SITE row by its typed name.
keys_to "$dialog" S I T E Return
wait_until 60 "the define-area prompt did not turn to its name page" option_set "$dialog" 214 370
keys_to "$dialog" alt+a
wait_until 60 "Alt+A did not pick automatic side labels" option_set "$dialog" 214 337
keys_to "$dialog" Return
wait_until 60 "the define-area prompt did not close" window_gone "$dialog"

# The status bar's prompt turns from the outline's start to its next corner once the
# click has set the point of beginning.
prompt_shown() { convert "x:$frame" -gravity SouthWest -crop 340x20+0+0 +repage -format '%#' info:; }
start_prompt_shown=$(prompt_shown)
prompt_turned() { [ "$(prompt_shown)" != "$start_prompt_shown" ]; }
xdotool mousemove 400 700 click 1
wait_until 60 "the click set no point of beginning" prompt_turned
keys_to "$frame" F11
deed=$(wait_for_window "Enter direction (N)")
caption_is "$deed" "$start_prompt" || fail "the window opened with \"$(xdotool getwindowname "$deed")\""
keys_to "$deed" N Return
wait_until 60 "N did not ask for degrees" caption_is "$deed" "$degrees_prompt"
keys_to "$deed" 4 5 Return
not_degrees() { ! caption_is "$deed" "$degrees_prompt"; }
wait_until 60 "45 did not pass the degrees prompt" not_degrees
echo "after the degrees: $(xprop -id "$deed" WM_NAME)"
keys_to "$deed" Return Return E Return 1 0 0 Return
wait_until 60 "the call did not return to the first prompt" caption_is "$deed" "$start_prompt"

# The pointer follows the drawing cursor to the new corner; the side runs down and to
# the left from there at 45 degrees, to the point of beginning wherever the view put it.
# A corner beyond the window's edge scrolls the view after the call, and the pointer
# with it, so the corner is read again until the side is seen from it.
side_from_pointer() {
  read -r x1 y1 < <(pointer)
  for d in 100 150 200; do dark_near $((x1 - d)) $((y1 + d)) || return 1; done
}
wait_until 60 "no side along the 45 degree line from the pointer" side_from_pointer
echo "the new corner at $x1, $y1"
# Off the line, beyond its label at the corner, the page is blank.
dark_near $((x1 - 200)) $((y1 + 100)) && fail "the side is not on the 45 degree line"
keys_to "$deed" Escape
wait_until 60 "Esc did not close the deed-call window" window_gone "$deed"
echo "the call was drawn and the window closed"
