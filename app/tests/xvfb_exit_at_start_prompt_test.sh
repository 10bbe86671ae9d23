#!/usr/bin/env bash
# A forms program asks the program to end while the define-area prompt of a start
# without a file is still open, under a window manager: once at once, and once after it
# opened a handheld sketch (house.pvn) and saved it as a sketch file over DDE. The exit
# is refused while the prompt is open, the prompt stays, and the reason is in the
# SketchFile item; once the user declines the prompt the exit ends the program by
# itself, cleanly.
set -euo pipefail
program=$(realpath "$1")
ddeclient=$(realpath "$VORN_DDECLIENT")
source "$(dirname "$0")/xvfb_session.sh"
[ -n "${VORN_PVFILES:-}" ] || fail "no handheld converter named in VORN_PVFILES"
cp "$(dirname "$0")/data/house.pvn" "$work/house.pvn"
start_window_manager

# The client's execute transaction; true when the program answered that it was done.
execute() {
  "$ddeclient" Vornwin Integrate execute "$1" >"$work/client.log" 2>&1 || true
  grep -q "^execute: 32768$" "$work/client.log"
}

# FILE;EXIT from the client while the prompt is open: refused with its reason, and the
# prompt still there.
exit_refused() {
  local prompt=$1
  "$ddeclient" Vornwin Integrate execute "FILE;EXIT" request SketchFile >"$work/client.log" 2>&1 || true
  grep -q "^execute: 0$" "$work/client.log" || fail "FILE;EXIT was not refused: $(cat "$work/client.log")"
  grep -q "^SketchFile: ADVISE:15001 The program was not ended: a box is open for the user.$" \
    "$work/client.log" || fail "no reason for the refusal: $(cat "$work/client.log")"
  xwininfo -id "$prompt" | grep -q "IsViewable" || fail "the define-area prompt closed"
  program_ended && fail "the program ended under the prompt"
  keys_to "$prompt" Escape
  wait_until 60 "the define-area prompt did not close" window_gone "$prompt"
}

# FILE;EXIT from the client; the program must end by itself with status 0. The answer
# may not come: the program ends while it answers.
exit_by_client() {
  local status=0
  execute "FILE;EXIT" || true
  wait_until 60 "FILE;EXIT did not end the program" program_ended
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" = 0 ] || fail "the program ended with status $status"
}

start_program
exit_refused "$(wait_for_window "Define Area")"
exit_by_client

start_program
prompt=$(wait_for_window "Define Area")
execute "FILE;OPEN;$work/house.pvn" || fail "FILE;OPEN failed: $(cat "$work/client.log")"
wait_for_window "house.pvn (" >/dev/null
execute "FILE;SAVEAS;$work/copy.vn2" || fail "FILE;SAVEAS failed: $(cat "$work/client.log")"
[ -s "$work/COPY.VN2" ] || fail "FILE;SAVEAS wrote no COPY.VN2"
exit_refused "$prompt"
exit_by_client
