#!/usr/bin/env bash
# A forms program ends the program while the define-area prompt of a start without a
# file is still open, under a window manager: once at once, and once after it opened a
# handheld sketch (house.pvn) and saved it as a sketch file over DDE. The program ends by
# itself each time, cleanly: the prompt's window is gone when the prompt returns.
set -euo pipefail
program=$(realpath "$1")
ddeclient=$(realpath "$VORN_DDECLIENT")
source "$(dirname "$0")/xvfb_session.sh"
[ -n "${VORN_PVFILES:-}" ] || fail "no handheld converter named in VORN_PVFILES"
cp "$(dirname "$0")/data/house.pvn" "$work/house.pvn"
start_window_manager
# The desktop bus library keeps a buffer to the end on some machines; the leak check of a
# sanitized build is for the program's own memory.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/leaks.supp"

# The client's execute transaction; true when the program answered that it was done.
execute() {
  "$ddeclient" Vornwin Integrate execute "$1" >"$work/client.log" 2>&1 || true
  grep -q "^execute: 32768$" "$work/client.log"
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
wait_for_window "Define Area" >/dev/null
exit_by_client

start_program
prompt=$(wait_for_window "Define Area")
execute "FILE;OPEN;$work/house.pvn" || fail "FILE;OPEN failed: $(cat "$work/client.log")"
wait_for_window "house.pvn (" >/dev/null
execute "FILE;SAVEAS;$work/copy.vn2" || fail "FILE;SAVEAS failed: $(cat "$work/client.log")"
[ -s "$work/COPY.VN2" ] || fail "FILE;SAVEAS wrote no COPY.VN2"
xwininfo -id "$prompt" | grep -q "IsViewable" || fail "the define-area prompt closed"
exit_by_client
