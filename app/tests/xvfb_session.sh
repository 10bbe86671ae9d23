# Shared by the Xvfb tests: a virtual display, empty settings in a temporary
# folder, and ways to start the real program, find its windows and drive it.
# Sourced; the test sets `program` first.
work=$(mktemp -d)
program_pid=""
server_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and names it on descriptor 3: a number
# chosen here could be taken by a test running beside this one, whose server the
# program would then use and lose when that test ends. With -noreset the server
# does not start over each time its last client goes, as it does when a test kills
# the program between two starts.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.1; done
grep -q . "$work/display" || { echo "the virtual display did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
for _ in $(seq 50); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb
# The keyboard library strndup()s X replies that are not NUL-terminated; a strict
# string check in a sanitized build would stop the program inside that library.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"

fail() {
  echo "$1" >&2
  [ -f "$work/out.log" ] && cat "$work/out.log" >&2
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "the virtual display has ended:" >&2
    cat "$work/server.log" >&2
  elif ! timeout 5 xprop -root >/dev/null 2>&1; then
    echo "the virtual display $DISPLAY runs but does not answer" >&2
  fi
  exit 1
}

# Starts the program in the work folder with the given arguments.
start_program() {
  (cd "$work" && exec "$program" "$@") >>"$work/out.log" 2>&1 &
  program_pid=$!
}

# Ends the program as a crash would: no clean-up of its own runs.
kill_program() {
  kill -9 "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

# The id of the first top-level window whose title contains the text, or nothing.
window_titled() {
  xwininfo -root -tree 2>/dev/null | grep -F "$1" | grep -o '0x[0-9a-f]*' | head -1 || true
}

# Waits up to 30 seconds for a window whose title contains the text.
wait_for_window() {
  local id=""
  for _ in $(seq 300); do
    id=$(window_titled "$1")
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window \"$1\" appeared"
}

# Waits until the program has ended by itself.
wait_for_exit() {
  for _ in $(seq 300); do
    kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid" 2>/dev/null || true; program_pid=""; return 0; }
    sleep 0.1
  done
  fail "the program did not end"
}

# Sends keys to a window.
keys_to() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" key --delay 200 "$@"
}

# Clicks at screen positions, moving there on the way as a hand would so that the
# rubber band follows the pointer.
click_at() {
  local x y
  while [ $# -ge 2 ]; do
    x=$1 y=$2
    shift 2
    xdotool mousemove "$((x - 40))" "$((y - 40))"
    sleep 0.3
    xdotool mousemove "$x" "$y"
    sleep 0.5
    xdotool click 1
    sleep 0.5
  done
}
