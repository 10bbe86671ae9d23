#!/usr/bin/env bash
# Starts the real program on a virtual X display with empty settings, reads the
# frame's title and checks a screenshot: the white page panel on the sketch window's
# grey background.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"

start_program
window=$(wait_for_window "Vornay Windows - [NONAME01.VN2 (")
sleep 2
title=$(xprop -id "$window" WM_NAME)
echo "$title"
case "$title" in
  *'"Vornay Windows'*) ;;
  *) fail "unexpected title" ;;
esac

import -window root "$work/screen.png"
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
# The sketch window's grey (8421504 is RGB 128,128,128) and the page panel's white.
grey=$(convert "$work/screen.png" -fill black +opaque 'rgb(128,128,128)' -fill white -opaque 'rgb(128,128,128)' \
  -format '%[fx:mean*w*h]' info:)
white=$(convert "$work/screen.png" -fill black +opaque 'rgb(255,255,255)' -fill white -opaque 'rgb(255,255,255)' \
  -format '%[fx:mean*w*h]' info:)
echo "grey pixels: $grey, white pixels: $white"
awk -v g="$grey" -v w="$white" 'BEGIN { exit !(g > 2000 && w > 100000) }' || fail "no white page on grey"
