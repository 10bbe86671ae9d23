#!/usr/bin/env bash
# Starts the real program on a virtual X display with empty settings, reads the
# frame's title and checks a screenshot: the white page panel on the sketch window's
# grey background.
set -euo pipefail
program=$1
work=$(mktemp -d)
display_number=$((90 + RANDOM % 400))
cleanup() {
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server_pid=$!
export DISPLAY=":$display_number"
for _ in $(seq 50); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb
# The keyboard library strndup()s X replies that are not NUL-terminated; a strict
# string check in a sanitized build would stop the program inside that library.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
"$program" >"$work/out.log" 2>&1 &
program_pid=$!

window=""
for _ in $(seq 300); do
  window=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' | head -1 || true)
  [ -z "$window" ] && window=$(xwininfo -root -tree 2>/dev/null | grep '"Vornay Windows' | grep -o '0x[0-9a-f]*' | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared"; cat "$work/out.log"; exit 1; }
sleep 2
title=$(xprop -id "$window" WM_NAME)
echo "$title"
case "$title" in
  *'"Vornay Windows'*) ;;
  *) echo "unexpected title"; exit 1 ;;
esac

import -window root "$work/screen.png"
[ -n "${VORN_SCREENSHOT:-}" ] && cp "$work/screen.png" "$VORN_SCREENSHOT"
# The sketch window's grey (8421504 is RGB 128,128,128) and the page panel's white.
grey=$(convert "$work/screen.png" -fill black +opaque 'rgb(128,128,128)' -fill white -opaque 'rgb(128,128,128)' \
  -format '%[fx:mean*w*h]' info:)
white=$(convert "$work/screen.png" -fill black +opaque 'rgb(255,255,255)' -fill white -opaque 'rgb(255,255,255)' \
  -format '%[fx:mean*w*h]' info:)
echo "grey pixels: $grey, white pixels: $white"
awk -v g="$grey" -v w="$white" 'BEGIN { exit !(g > 2000 && w > 100000) }' || { echo "no white page on grey"; exit 1; }
