#!/usr/bin/env bash
# The views of the real program under a window manager on a virtual X display, case by
# case:
#   restore   a frame closed maximised and started again keeps its title bar on the
#             screen when it is restored to its normal size;
#   zoom_all  a line drawn with Draw, New Item, Line across most of the panel: View,
#             Zoom, All shows it whole, its ends inside the panel;
#   size      Window, Size, 640x480 of a maximised frame gives the whole frame, title bar
#             and borders included, that size.
set -euo pipefail
program=$(realpath "$1")
screen_size=1600x900x24
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"
start_window_manager

maximised() { xprop -id "$frame" _NET_WM_STATE | grep -q MAXIMIZED_VERT; }
restored() { ! maximised; }
# A double click on a frame's title bar maximises or restores it.
click_title() {
  local x y width height left right top bottom
  read -r x y width height < <(window_box "$frame")
  read -r left right top bottom < <(frame_extents "$frame")
  xdotool mousemove $((x + width / 2)) $((y - top / 2)) click --repeat 2 --delay 80 1
}

case_restore() {
  start_new_sketch
  wait_until 60 "a first start is not maximised" maximised
  keys_to "$frame" alt+F4
  wait_for_exit
  start_new_sketch
  wait_until 60 "a start after a maximised close is not maximised" maximised
  click_title
  wait_until 60 "a double click on the title bar did not restore the frame" restored
  local x y width height left right top bottom
  read -r x y width height < <(window_box "$frame")
  read -r left right top bottom < <(frame_extents "$frame")
  echo "restored frame: inside at $x,$y, title bar $top pixels high"
  [ $((y - top)) -ge 0 ] && [ $((x - left)) -ge 0 ] || fail "the restored frame's title bar is off the screen"
  click_title
  wait_until 60 "a double click on the title bar did not maximise the frame again" maximised
}

# The dark pixels of the white page panel: their box as width height left top.
panel_left=50 panel_top=48 panel_width=1340 panel_height=815
ink_box() {
  convert x:root -crop "${panel_width}x${panel_height}+${panel_left}+${panel_top}" +repage \
    -colorspace gray -threshold 50% -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+'
}
line_across() {
  local width height left top
  read -r width height left top < <(ink_box)
  [ "$height" -le 6 ] && [ "$width" -ge "$1" ] && [ "$width" -le "$2" ]
}

case_zoom_all() {
  [ -n "$program_pid" ] || start_new_sketch
  submenu_item "$frame" d Return Draw "New Item"
  # Each pick takes the last pointer move the program has handled: the pointer moves
  # twice, and the rubber line shows before the second pick.
  xdotool mousemove 290 450 mousemove 300 450 click 1
  rubber_line() { [ "$(pixels_where 600 440 400 20 'r > 0.5 && g < 0.5')" -ge 100 ]; }
  xdotool mousemove 1090 450
  poll 5 rubber_line || xdotool mousemove 1100 450
  wait_until 60 "no line followed the pointer after Draw, New Item, Line" rubber_line
  xdotool mousemove 1100 450 click 1
  wait_until 60 "the line was not drawn" line_across 780 820
  local menus_before
  menus_before=$(menus_shown)
  keys_to "$frame" alt+v
  wait_for_menus $((menus_before + 1)) "Alt+V opened no View menu"
  xdotool key z
  wait_for_menus $((menus_before + 2)) "Z opened no Zoom menu"
  xdotool key a
  # The line, 800 pixels long, fills the panel's width but for a unit at each end.
  all_shown() { line_across $((panel_width - 80)) $((panel_width - 4)); }
  wait_until 60 "View, Zoom, All does not show the line whole: $(ink_box)" all_shown
  echo "zoom all: the line's box is $(ink_box) (width height left top)"
}

# The whole frame's size, its borders and title bar included.
frame_size() {
  local x y width height left right top bottom
  read -r x y width height < <(window_box "$frame")
  read -r left right top bottom < <(frame_extents "$frame")
  echo "$((width + left + right))x$((height + top + bottom))"
}
frame_size_is() { [ "$(frame_size)" = "$1" ]; }

case_size() {
  [ -n "$program_pid" ] || start_new_sketch
  wait_until 60 "the frame is not maximised" maximised
  # A window manager slow to run, as on a loaded machine, restores the frame only after
  # the program has waited for its borders: it is held while the item is taken.
  submenu_item "$frame" w Return Window Size "kill -STOP $manager_pid"
  sleep 1
  kill -CONT "$manager_pid"
  wait_until 60 "Window, Size, 640x480 left the frame maximised" restored
  poll 10 frame_size_is 640x480 || fail "Window, Size, 640x480 gave a frame of $(frame_size)"
  echo "size: the frame is $(frame_size)"
}

# VORN_CASES runs some of the cases only, as named.
for name in ${VORN_CASES:-restore zoom_all size}; do
  "case_$name"
  echo "$name: passed"
done
