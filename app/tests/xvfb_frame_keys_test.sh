#!/usr/bin/env bash
# The keys stay with the sketch after the frame's own controls, in the real program
# on a virtual X display with a window manager. After a click on a palette button or
# on the area summary, a typed length shows in the entry line and Esc clears it, with
# no command running too; a second Esc ends the command the button started, and its
# prompt goes.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

# Menus, focus and stacking as a desktop gives them.
openbox >"$work/wm.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null; cleanup' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 60 "the window manager did not start" wm_running

# The status bar's prompt, and the yellow entry line over it.
prompt_picture() { convert x:root -crop 380x18+4+1000 +repage -threshold 50% -format '%#' info:; }
entry_shown() { [ "$(pixels_where 4 1000 380 18 'r > 0.9 && g > 0.9 && b < 0.2')" -ge 100 ]; }
entry_gone() { ! entry_shown; }
prompt_is() { [ "$(prompt_picture)" = "$1" ]; }
prompt_is_not() { [ "$(prompt_picture)" != "$1" ]; }

start_new_sketch

# With no command running, after the palette's Refresh: Esc clears a typed length, and
# the next length typed shows alone.
xdotool mousemove 1120 437 click 1
xdotool mousemove 700 700
xdotool key 2 0
wait_until 60 "with no command running a typed length did not show" entry_shown
entry_picture=$(convert x:root -crop 380x18+4+1000 +repage -format '%#' info:)
xdotool key Escape
wait_until 60 "with no command running Esc did not clear the entry line" entry_gone
xdotool key 2 0
wait_until 60 "with no command running the typed length did not show again" entry_shown
[ "$(convert x:root -crop 380x18+4+1000 +repage -format '%#' info:)" = "$entry_picture" ] ||
  fail "the entry line shows more than the length typed after Esc"
xdotool key Escape
wait_until 60 "with no command running Esc did not clear the entry line" entry_gone
echo "no command: Esc cleared the entry line"

# One closed area, for Rotate Sketch to turn.
answer_define_area() {
  local dialog
  dialog=$(wait_for_window "Define Area")
  keys_to "$dialog" Return Return
  wait_until 60 "the define-area prompt did not close" window_gone "$dialog"
}
keys_to "$frame" F4
answer_define_area
# The first corner shows as the start of the red band once the pointer moves on.
xdotool mousemove 300 300 click 1
for corner in "500 300" "500 450" "300 450"; do
  read -r x y <<<"$corner"
  reach "$x" "$y"
  xdotool click 1
done
drawing=$(prompt_picture)
xdotool key a
wait_until 60 "A did not close the outline" prompt_is_not "$drawing"

# Each row: the control, its place on the screen, and whether it starts a command that
# a second Esc ends.
controls=(
  "palette:Rotate-the-sketch 1120 317 command"
  "palette:Refresh-the-display 1120 437 none"
  "status-bar:area-summary 761 1009 none"
)
for row in "${controls[@]}"; do
  read -r name x y starts <<<"$row"
  before=$(prompt_picture)
  xdotool mousemove "$x" "$y" click 1
  if [ "$name" = "status-bar:area-summary" ]; then
    # The summary's list opens over the frame; Esc closes it.
    xdotool key Escape
  fi
  [ "$starts" = command ] && wait_until 60 "$name started nothing" prompt_is_not "$before"
  running=$(prompt_picture)
  xdotool mousemove 700 700
  xdotool key 2 0
  wait_until 60 "after $name a typed length did not reach the sketch" entry_shown
  xdotool key Escape
  wait_until 60 "after $name Esc did not clear the entry line" entry_gone
  if [ "$starts" = command ]; then
    xdotool key Escape
    wait_until 60 "after $name Esc did not end the command" prompt_is_not "$running"
  fi
  echo "$name: keys reached the sketch"
done
