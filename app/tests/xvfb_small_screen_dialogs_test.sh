#!/usr/bin/env bash
# The printing dialogs on the smallest screen the frame offers, 640 by 480, in the real
# program under a window manager: Options > Page Layout and the printer's Page Setup each lie
# whole on the screen with the window manager's frame about them, so that their buttons
# can be reached.
set -euo pipefail
program=$(realpath "$1")
screen_size=640x480x24
source "$(dirname "$0")/xvfb_session.sh"
start_window_manager
start_new_sketch
menus_before=$(menus_shown)

# The window with its frame within the screen, and no smaller than the width and height
# that show its settings; says where it lies.
expect_on_the_screen() {
  local name=$1 dialog=$2 least_width=$3 least_height=$4 x y width height left right top bottom
  read -r x y width height < <(window_box "$dialog")
  read -r left right top bottom < <(frame_extents "$dialog")
  echo "$name: inside $width x $height at $x,$y; framed $((left + width + right)) x $((top + height + bottom))"
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + width + right)) -le 640 ] && [ $((y + height + bottom)) -le 480 ] ||
    fail "$name does not lie whole on the 640 x 480 screen"
  [ "$width" -ge "$least_width" ] && [ "$height" -ge "$least_height" ] ||
    fail "$name is too small to show its settings"
}

keys_to "$frame" alt+o
wait_for_menus $((menus_before + 1)) "Alt+O opened no Options menu"
xdotool key l
dialog=$(wait_for_window "Page Layout")
expect_on_the_screen "Page Layout" "$dialog" 400 300
keys_to "$dialog" Escape
wait_until 60 "Page Layout did not close" window_gone "$dialog"

# The printer's page setup opens from the print dialog's Properties; the subject is
# empty, so its box comes first.
keys_to "$frame" ctrl+p
type_into "$(wait_for_window "Subject Information")" "Jane Doe"
print=$(wait_for_window "Print Control")
keys_to "$print" alt+p
dialog=$(wait_for_window "Page Setup")
expect_on_the_screen "Page Setup" "$dialog" 400 300
keys_to "$dialog" Escape
wait_until 60 "Page Setup did not close" window_gone "$dialog"
