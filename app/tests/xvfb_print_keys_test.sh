#!/usr/bin/env bash
# The keys after printing, in the real program under a window manager on a virtual X
# display: File > Print to a queue of the test's own print system, and Page Layout with
# a form caption changed and saved, each give the keyboard back to the sketch window,
# where the key T typed at once opens Text Entry. Page Layout does so even when the
# window manager sees its question and itself close at once.
set -euo pipefail
program=$(realpath "$1")
screen_size=1024x768x24
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_print_queue.sh"
start_print_system Office
start_window_manager
start_new_sketch
# The window manager keeps a window of its own among those counted as menus.
menus_before=$(menus_shown)

holds_focus() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$(($1))" ]; }
# T typed without giving any window the focus first reaches the sketch window, which
# opens Text Entry; Esc closes it again.
expect_keys_reach_the_sketch() {
  local entry
  wait_until 30 "$1: the keyboard focus did not come back to the frame" holds_focus "$frame"
  xdotool key t
  entry=$(wait_for_window "Text Entry")
  keys_to "$entry" Escape
  wait_until 60 "Text Entry did not close" window_gone "$entry"
}

echo "Print to a queue"
keys_to "$frame" ctrl+p
# The subject is empty, so its box comes first.
type_into "$(wait_for_window "Subject Information")" "Jane Doe"
dialog=$(wait_for_window "Print Control")
keys_to "$dialog" Return
queue_received() { [ "$(printed_count Office)" = 1 ]; }
wait_until 60 "the queue received no document" queue_received
wait_until 60 "the print dialog did not close" window_gone "$dialog"
expect_keys_reach_the_sketch "after the print"

echo "A form caption saved"
keys_to "$frame" alt+o
wait_for_menus $((menus_before + 1)) "Alt+O opened no Options menu"
xdotool key l
dialog=$(wait_for_window "Page Layout")
wait_until 30 "Page Layout did not take the focus" holds_focus "$dialog"
# The subject label's box, in the Form Captions group below the form's choice.
read -r left top _ _ < <(window_box "$dialog")
xdotool mousemove $((left + 250)) $((top + 173)) click 1
xdotool key End
xdotool type " A"
xdotool key Return
question=$(wait_for_window "Notice")
# A window manager slow to run, as on a loaded machine, sees the question and Page Layout
# go at once: it is held while they close.
wait_until 30 "the question did not take the focus" holds_focus "$question"
kill -STOP "$manager_pid"
xdotool key Return
wait_until 60 "Page Layout did not close" window_gone "$dialog"
kill -CONT "$manager_pid"
expect_keys_reach_the_sketch "after the caption was saved"
echo "the keys reached the sketch window after each"
