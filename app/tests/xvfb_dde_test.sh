#!/usr/bin/env bash
# A forms program follows the bound sketch over DDE: the real program on a virtual X
# display started with house.vn2, which binds it; ddeclient reads "OPEN" from the
# SketchFile item and, once File > Close has removed the window, is advised "CLOSE".
set -euo pipefail
program=$(realpath "$1")
ddeclient=$(realpath "$VORN_DDECLIENT")
source "$(dirname "$0")/xvfb_session.sh"

start_program house.vn2
frame=$(wait_for_window "house")
prompt=$(wait_for_window "Define Area")
keys_to "$prompt" Escape
wait_until 60 "the define-area prompt stayed" window_gone "$prompt"

"$ddeclient" Vornwin Integrate request SketchFile advise SketchFile wait 1 60000 >"$work/client.log" 2>&1 &
client_pid=$!
loop_started() { grep -q "^advise SketchFile: started$" "$work/client.log"; }
wait_until 60 "the client started no advise loop: $(cat "$work/client.log")" loop_started
grep -q "^SketchFile: OPEN$" "$work/client.log" || fail "the bound sketch is not OPEN: $(cat "$work/client.log")"

keys_to "$frame" alt+f l
sketch_closed() { [ -z "$(window_titled "house")" ]; }
wait_until 60 "File > Close left the sketch window" sketch_closed
wait "$client_pid" || true
cat "$work/client.log"
grep -q "^advise SketchFile: CLOSE$" "$work/client.log" || fail "the client was not advised CLOSE"
