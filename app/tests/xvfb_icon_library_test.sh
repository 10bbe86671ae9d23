#!/usr/bin/env bash
# The icon library on the real program on a virtual X display of 640 by 480 pixels: a
# new user's icon folder holds the library the build ships, and Draw > Icons (the key
# I) opens "Icon Selection" in its small-screen layout, whole on the screen.
set -euo pipefail
program=$(realpath "$1")
screen_size=640x480x24
source "$(dirname "$0")/xvfb_session.sh"

start_program
frame=$(wait_for_window "Vornay Windows - [NONAME01.VN2 (")
prompt=$(wait_for_window "Define Area")
keys_to "$prompt" Escape
wait_until 60 "the define-area prompt stayed" window_gone "$prompt"

icons="$XDG_DATA_HOME/vornwin/ICONS"
for icon in Favorites/Fireplace Doors/Door Kitchen/Sink Stairs/Stairs; do
  [ -s "$icons/$icon.VNI" ] || fail "the new user's icon folder has no $icon.VNI"
done

keys_to "$frame" i
dialog=$(wait_for_window "Icon Selection")
# The dialog's place and size on the screen: x y width height.
geometry() {
  xwininfo -id "$dialog" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
read -r x y width height < <(geometry)
echo "Icon Selection at $x,$y, $width by $height pixels"
# A window is mapped before it is painted, black until then.
painted() { [ "$(convert "x:$dialog" -format '%[fx:mean > 0.5]' info: 2>/dev/null)" = 1 ]; }
wait_until 60 "the dialog was not painted" painted
screenshot "$dialog"
if [ -n "${VORN_SCREENSHOT:-}" ]; then cp "$work/screen.png" "$VORN_SCREENSHOT"; fi
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 640 ] && [ $((y + height)) -le 480 ] ||
  fail "the dialog does not fit the 640 by 480 screen"
