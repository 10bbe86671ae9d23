#!/usr/bin/env bash
# File > Print Preview in the real program on a virtual X display: the preview of a new
# sketch is titled after its form, shows the white page at "50%" (408 x 672 pixels, of
# which the window shows the top), and Esc closes it.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"

# A new sketch named on the command line opens with the define-area prompt, left here.
start_new_sketch house
keys_to "$frame" alt+f
wait_for_menus 1 "Alt+F opened no File menu"
xdotool key v
preview=$(wait_for_window "Print Preview - ")
# The caption follows the form at each paint, and the window manager's copy of it
# (WM_NAME) can lag behind the one the window was found by.
form_title() {
  title=$(xprop -id "$preview" WM_NAME)
  [[ $title == *'"Print Preview - Vrn8100-w Vorn2"' ]]
}
poll 60 form_title || fail "unexpected title: $title"
echo "$title"

# The white pixels of the page in the window, at most the whole page.
white_page() {
  screenshot "$preview"
  white=$(convert "$work/screen.png" -fill black +opaque white -fill white -opaque white \
    -format '%[fx:mean*w*h]' info:)
  awk -v w="$white" 'BEGIN { exit !(w > 150000 && w <= 408 * 672) }'
}
poll 60 white_page && painted=1 || painted=0
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "white pixels: $white"
[ "$painted" = 1 ] || fail "no white page of 408 x 672 pixels"

keys_to "$preview" Escape
wait_until 60 "Esc did not close the preview" window_gone "$preview"
echo "the preview closed on Esc"
