#!/usr/bin/env bash
# A partner program integrates through its window: ddeclient makes the window, the real
# program starts with house.vn2 and the window's handle, tells the window it is ready and
# hides the File items that would let the user leave the partner's sketch; closing the
# sketch window tells the partner.
set -euo pipefail
program=$(realpath "$1")
ddeclient=$(realpath "$VORN_DDECLIENT")
source "$(dirname "$0")/xvfb_session.sh"

handle=4711
"$ddeclient" --window "$handle" Static 120000 >"$work/partner.log" 2>&1 &
partner_pid=$!
partner_ready() { grep -q "^window$" "$work/partner.log"; }
wait_until 60 "the partner made no window: $(cat "$work/partner.log")" partner_ready

start_program house.vn2 "$handle"
frame=$(wait_for_window "house")
told_ready() { grep -q "^message 1124 " "$work/partner.log"; }
wait_until 60 "the partner was not told the program is ready: $(cat "$work/partner.log")" told_ready

# C&lose and &Close All are gone: their letter in the File menu closes nothing, and
# &New makes no window. Once Esc has closed the menu, the letter before it was handled.
for letter in l n; do
  keys_to "$frame" alt+f
  wait_for_menus 1 "Alt+F opened no File menu"
  keys_to "$frame" "$letter" Escape Escape
  wait_for_menus 0 "Esc did not close the File menu"
done
[ -n "$(window_titled "house")" ] || fail "the File menu closed the partner's sketch"
[ -z "$(window_titled "NONAME")" ] || fail "the File menu made a new sketch"

# The partner's forms program closes the sketch over DDE.
"$ddeclient" Vornwin Integrate execute "FILE;CLOSE" >"$work/client.log" 2>&1 ||
  fail "the client could not close the sketch: $(cat "$work/client.log")"
sketch_closed() { [ -z "$(window_titled "house")" ]; }
wait_until 60 "the sketch window did not close" sketch_closed
told_closing() { grep -q "^message 1133 0 0$" "$work/partner.log"; }
wait_until 60 "the partner was not told of the close: $(cat "$work/partner.log")" told_closing
kill "$partner_pid" 2>/dev/null || true
cat "$work/partner.log"
