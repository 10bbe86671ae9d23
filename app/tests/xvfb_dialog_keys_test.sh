#!/usr/bin/env bash
# The dialogs a user opens to type in, in the real program under a window manager on a
# virtual X display, with the keys typed as soon as each dialog has come up:
#   Text Entry (the key T) takes a room name, and Alt+E and Alt+F open its own Edit
#   Items and Font dialogs rather than the frame's Edit and File menus;
#   Icon Selection (the key I) takes an icon's name, and Alt+E and Alt+F expand its tree
#   and build it again;
#   Edit, Edit Comment takes a comment, spaces and all.
set -euo pipefail
program=$(realpath "$1")
screen_size=1024x768x24
source "$(dirname "$0")/xvfb_session.sh"
start_window_manager
start_new_sketch

# Whether the window holds the keyboard focus, which the test leaves to the program and
# the window manager.
holds_focus() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$(($1))" ]; }
# Waits until the dialog whose title contains the text is up and holds the focus; prints
# its id.
wait_for_dialog() {
  local dialog
  dialog=$(wait_for_window "$1")
  wait_until 30 "\"$1\" did not take the keyboard focus" holds_focus "$dialog"
  echo "$dialog"
}
clipboard_holds() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
# Ctrl+A and Ctrl+C copy what the focused box holds, which must be the text.
expect_box_holds() {
  xdotool key ctrl+a ctrl+c
  wait_until 30 "the box the keys went to does not hold \"$1\"" clipboard_holds "$1"
}
# The window manager keeps a window of its own among those counted as menus.
menus_before=$(menus_shown)
no_menu_open() { [ "$(menus_shown)" = "$menus_before" ]; }
# Alt with the letter opens the dialog whose title contains the text and no menu; Esc
# closes it again and gives the focus back to the window.
expect_alt_opens() {
  local window=$1 letter=$2 title=$3 opened
  xdotool key "alt+$letter"
  opened=$(wait_for_dialog "$title")
  no_menu_open || fail "Alt+${letter^^} opened a menu as well"
  xdotool key Escape
  wait_until 60 "\"$title\" did not close" window_gone "$opened"
  wait_until 30 "the focus did not come back after \"$title\"" holds_focus "$window"
}

echo "Text Entry"
keys_to "$frame" t
dialog=$(wait_for_dialog "Text Entry")
xdotool type --delay 20 "Sunroom"
expect_box_holds "Sunroom"
expect_alt_opens "$dialog" e "Edit Items"
expect_alt_opens "$dialog" f "Font"
xdotool key Escape
wait_until 60 "Text Entry did not close" window_gone "$dialog"

echo "Icon Selection"
keys_to "$frame" i
dialog=$(wait_for_dialog "Icon Selection")
xdotool type --delay 20 "Sink"
expect_box_holds "Sink"
# The tree fills the dialog's upper part; the name box's blinking cursor lies below it.
tree_picture() { convert "x:$dialog" -crop 100%x40%+0+0 +repage -format '%#' info:; }
for letter in e f; do
  before=$(tree_picture)
  tree_changed_or_menu() { [ "$(tree_picture)" != "$before" ] || ! no_menu_open; }
  xdotool key "alt+$letter"
  wait_until 30 "Alt+${letter^^} changed nothing" tree_changed_or_menu
  no_menu_open || fail "Alt+${letter^^} opened the frame's menu"
done
keys_to "$dialog" alt+c
wait_until 60 "Icon Selection did not close" window_gone "$dialog"

echo "Edit Comment"
keys_to "$frame" alt+e
wait_for_menus $((menus_before + 1)) "Alt+E opened no Edit menu"
xdotool key e
dialog=$(wait_for_dialog "Edit Sketch Comment")
xdotool type --delay 20 "Front porch, new roof"
expect_box_holds "Front porch, new roof"
xdotool key Escape
wait_until 60 "Edit Sketch Comment did not close" window_gone "$dialog"
echo "each dialog took the keys typed into it"
