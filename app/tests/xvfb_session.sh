# Shared by the Xvfb tests: a virtual display, empty settings in a temporary
# folder, and ways to start the real program, find its windows and drive it.
# Sourced; the test sets `program` first, and may set `screen_size` (1280x1024x24).
work=$(mktemp -d)
program_pid=""
server_pid=""
manager_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
  # A test may have held the window manager: it ends once it runs again.
  [ -n "$manager_pid" ] && { kill "$manager_pid" && kill -CONT "$manager_pid"; } 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  # What was told to end may still be writing into the work folder.
  wait $program_pid $manager_pid $server_pid 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$1" >&2
  [ -f "$work/out.log" ] && cat "$work/out.log" >&2
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "the virtual display has ended:" >&2
    cat "$work/server.log" >&2
  elif ! timeout 5 xprop -root >/dev/null 2>&1; then
    echo "the virtual display ${DISPLAY-} runs but does not answer" >&2
  fi
  exit 1
}

# Runs the command every tenth of a second until it succeeds or the given number of
# seconds has passed; its status is the command's last. Every wait of these tests
# ends on what it waits for: a loaded machine only makes it longer.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Polls, and fails the test with the message when the time is up.
wait_until() {
  local seconds=$1 message=$2
  shift 2
  poll "$seconds" "$@" || fail "$message"
}

# The server picks a free display itself and names it on descriptor 3: a number
# chosen here could be taken by a test running beside this one, whose server the
# program would then use and lose when that test ends. With -noreset the server
# does not start over each time its last client goes, as it does when a test kills
# the program between two starts.
Xvfb -displayfd 3 -noreset -screen 0 "${screen_size:-1280x1024x24}" -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
server_pid=$!
wait_until 30 "the virtual display did not start" grep -qs . "$work/display"
export DISPLAY=":$(head -1 "$work/display")"
display_answers() { xprop -root >/dev/null 2>&1; }
wait_until 30 "the virtual display does not answer" display_answers

# The desktop bus library keeps a buffer to the end on some machines; the leak check of a
# sanitized build is for the program's own memory.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/leaks.supp"

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb
# The user has read the readme and turned its offer at start off, as the readme dialog's
# check box does: a plain start goes straight to the define-area prompt.
mkdir -p "$XDG_CONFIG_HOME/vornwin/registry"
cat >"$XDG_CONFIG_HOME/vornwin/registry/HKEY_CURRENT_USER.reg" <<'SETTINGS'
VORN REGISTRY 1
[Software\Vornay Software\Configuration\Always Show Toggles]
dword Readme=0
SETTINGS
# The program reaches the handheld converter through its registration, which an
# installer would write into the settings.
if [ -n "${VORN_PVFILES:-}" ]; then
  "$VORN_REGSVR" "$VORN_PVFILES" || fail "the handheld converter could not be registered"
fi
# The program lists its own printers alone, whatever queues the machine's print
# scheduler has: the one named here is a socket that does not exist.
export CUPS_SERVER="$work/no-print-scheduler"
# The program's DDE services listen in the runtime folder, which only the user may enter.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The keyboard library strndup()s X replies that are not NUL-terminated; a strict
# string check in a sanitized build would stop the program inside that library.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"

# Starts a window manager, for the tests of what one does with the program's windows:
# their frames and title bars, maximising and restoring. It has taken the display once
# it names itself on the root window.
start_window_manager() {
  openbox --sm-disable >"$work/manager.log" 2>&1 &
  manager_pid=$!
  manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 30 "the window manager did not start" manager_runs
}

# The frame extents (left right top bottom) the window manager gives a window.
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ','
}

# The absolute left, top, width and height of a window's inside.
window_box() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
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

# A new sketch, named by the argument or else untitled, its frame in $frame: the program
# asks for the first area, which Esc declines.
start_new_sketch() {
  local prompt
  start_program "$@"
  frame=$(wait_for_window "${1:-NONAME01}.VN2 (")
  prompt=$(wait_for_window "Define Area")
  keys_to "$prompt" Escape
  wait_until 60 "the define-area prompt did not close" window_gone "$prompt"
}

# A new sketch, then the file opened over it with F3: its window, painted, in $window.
open_in_new_sketch() {
  local path=$1
  start_new_sketch
  keys_to "$frame" F3
  type_into "$(wait_for_window "File Open")" "$path"
  window=$(wait_for_window "/$(basename "$path") (1 of 1)")
  wait_until_painted "$window"
}

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# Waits until the program has ended by itself.
wait_for_exit() {
  wait_until 60 "the program did not end" program_ended
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

# The ids of the top-level windows whose title contains the text, shown or not: a
# window the program made counts even before the server has mapped it.
window_titled() {
  xwininfo -root -tree 2>/dev/null | grep -F "$1" | awk '{ print $1 }' || true
}

# The id of a mapped window whose title contains the text; fails when there is none.
shown_window() {
  local id
  for id in $(window_titled "$1"); do
    [[ $(xwininfo -id "$id" 2>/dev/null) == *"Map State: IsViewable"* ]] && { echo "$id"; return 0; }
  done
  return 1
}

# Waits for a mapped window whose title contains the text and prints its id.
wait_for_window() {
  wait_until 60 "no window \"$1\" appeared" shown_window "$1"
}

window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }

# Gives a window the input focus and says whether the server has put it there.
focus_on() {
  xdotool windowfocus "$1" 2>/dev/null && [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$(($1))" ]
}

# Sends keys to a window once it holds the input focus. The program reads the keys
# after the focus change, in the order the server sends them.
keys_to() {
  local window=$1
  shift
  wait_until 60 "window $window did not take the focus" focus_on "$window"
  xdotool key "$@"
}

# Types the text into the window, once it has the focus, and presses Return.
type_into() {
  local window=$1 text=$2
  wait_until 60 "window $window did not take the focus" focus_on "$window"
  xdotool type --delay 20 "$text"
  xdotool key Return
}

# The pixels of a rectangle of the screen (x y width height) for which the expression
# holds, as "r > 0.5 && g < 0.3" (see xvfb_pixels.py): their count and their box.
pixels_counted() {
  convert x:root -crop "$3x$4+$1+$2" +repage -depth 8 ppm:- |
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/xvfb_pixels.py" "$5"
}

# Their count alone.
pixels_where() { pixels_counted "$@" | cut -d' ' -f1; }

# A screenshot of the whole screen, or of the window given, in $work/screen.png.
screenshot() {
  convert "x:${1:-root}" "$work/screen.png"
}

# The number of the program's menus on the screen: an open menu is a window of its
# own that no window manager places (its window type is not always set).
menus_shown() {
  local id info count=0
  for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1 }'); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    [[ $info == *"Map State: IsViewable"* && $info == *"Override Redirect State: yes"* ]] &&
      count=$((count + 1))
  done
  echo "$count"
}
menus_are() { [ "$(menus_shown)" = "$1" ]; }

# Waits until the given number of menus is open: the keys that open or close one have
# been handled, and every key before them.
wait_for_menus() {
  wait_until 60 "$2: $(menus_shown) menus open, not $1" menus_are "$1"
}

# Picks an item of the submenu that is a menu's second item: Alt and the menu's key open
# the menu, Down and Right the submenu, and the item's key picks it. A key sent before its
# menu is open goes to the window below it: each waits for the menu it needs.
# submenu_item WINDOW MENU_KEY ITEM_KEY MENU_NAME SUBMENU_NAME [COMMAND run before ITEM_KEY]
submenu_item() {
  local before
  before=$(menus_shown)
  keys_to "$1" "alt+$2"
  wait_for_menus $((before + 1)) "Alt+$2 opened no $4 menu"
  xdotool key Down Right
  wait_for_menus $((before + 2)) "Right opened no $5 menu"
  ${6:-}
  xdotool key "$3"
  wait_for_menus "$before" "$3 left the $4 menu open"
}

# Whether the window looks as it did at the last call: its picture stays the same
# between two polls once the program has painted what it was asked to.
window_unchanged() {
  local now="$work/still.png" before="$work/still_before.png" status=1
  convert "x:$1" "$now"
  [ -f "$before" ] && compare -metric AE "$now" "$before" null: 2>/dev/null && status=0
  mv "$now" "$before"
  return "$status"
}

# Waits until the window has painted everything it was asked to.
wait_until_painted() {
  rm -f "$work/still_before.png"
  wait_until 60 "window $1 kept changing" window_unchanged "$1"
}
