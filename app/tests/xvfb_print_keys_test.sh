#!/usr/bin/env bash
# The keys after printing, in the real program under a window manager on a virtual X
# display: File > Print to a queue of the test's own print system gives the keyboard back
# to the sketch window, where the key T typed at once opens Text Entry.
set -euo pipefail
program=$(realpath "$1")
screen_size=1024x768x24
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_print_queue.sh"
start_print_system Office
start_window_manager
start_new_sketch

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

echo "the keys reached the sketch window after the print"
