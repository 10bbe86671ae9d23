#!/usr/bin/env bash
# Starts the real program on a virtual X display with empty settings, reads the
# frame's title and checks a screenshot: the white page panel on the sketch window's
# grey background.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"

start_program
window=$(wait_for_window "Vornay Windows - [NONAME01.VN2 (")
title=$(xprop -id "$window" WM_NAME)
echo "$title"
case "$title" in
  *'"Vornay Windows'*) ;;
  *) fail "unexpected title" ;;
esac

# Pixels of a colour in the screenshot.
pixels_of() {
  convert "$work/screen.png" -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:mean*w*h]' info:
}
# The sketch window's grey (8421504 is RGB 128,128,128) and the page panel's white.
page_on_grey() {
  screenshot
  grey=$(pixels_of 'rgb(128,128,128)')
  white=$(pixels_of 'rgb(255,255,255)')
  awk -v g="$grey" -v w="$white" 'BEGIN { exit !(g > 2000 && w > 100000) }'
}
# A window is mapped before it is painted: look again until the page shows.
poll 60 page_on_grey && painted=1 || painted=0
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
echo "grey pixels: $grey, white pixels: $white"
[ "$painted" = 1 ] || fail "no white page on grey"
