#!/usr/bin/env bash
# Drawing by typing on the real program on a virtual X display: an outline of a
# corner clicked and three sides typed as lengths and arrows, closed with "A". The
# pointer follows each typed move by the page's pixels for its feet.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"

# Whether a radio button's dot (x y of the dot in the window) shows in a window.
option_set() {
  convert "x:$1" -colorspace gray -threshold 50% -negate -crop "6x6+$2+$3" +repage -format '%[fx:mean*w*h]' info: |
    awk '{ exit !($1 >= 20) }'
}
pointer() { xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/'; }
# The status bar's prompt, and the yellow entry line over it, at the frame's size below.
prompt_pixels() { pixels_where 56 976 380 22 'intensity < 0.5'; }
entry_shown() { [ "$(pixels_where 56 976 380 22 'r > 0.9 && g > 0.9 && b < 0.2')" -ge 100 ]; }
entry_gone() { ! entry_shown; }
pointer_moved_from() { [ "$(pointer)" != "$1 $2" ]; }

start_program
frame=$(wait_for_window "NONAME01.VN2 (")
# Wide enough for the status bar to show its prompt.
xdotool windowsize "$frame" 1270 1000
prompt_at_width() { [ "$(prompt_pixels)" -ge 50 ]; }
wait_until 60 "the status bar shows no prompt" prompt_at_width
keys_to "$frame" F4
dialog=$(wait_for_window "Define Area")
keys_to "$dialog" Return
wait_until 60 "the define-area prompt did not turn to its name page" option_set "$dialog" 214 370
keys_to "$dialog" alt+a
wait_until 60 "Alt+A did not pick automatic side labels" option_set "$dialog" 214 337
keys_to "$dialog" Return
wait_until 60 "the define-area prompt did not close" window_gone "$dialog"

# The first corner: the prompt changes once the program has picked it, and the pointer
# stands on the snapped point.
before=$(prompt_pixels)
prompt_changed() { [ "$(prompt_pixels)" != "$before" ]; }
xdotool mousemove 300 600 click 1
wait_until 60 "the click began no outline" prompt_changed
read -r x0 y0 < <(pointer)

keys_to "$frame" 2 0
wait_until 60 "the typed length did not show" entry_shown
read -r xp yp < <(pointer)
xdotool key Right
wait_until 60 "Right did not move the pointer" pointer_moved_from "$xp" "$yp"
read -r x1 y1 < <(pointer)
wait_until 60 "the entry line stayed after the move" entry_gone
xdotool key Return
xdotool key 1 5 Up
wait_until 60 "Up did not move the pointer" pointer_moved_from "$x1" "$y1"
read -r x2 y2 < <(pointer)
xdotool key Return
xdotool key 2 0 Left
wait_until 60 "Left did not move the pointer" pointer_moved_from "$x2" "$y2"
read -r x3 y3 < <(pointer)
echo "pointer after Right $x1,$y1, Up $x2,$y2, Left $x3,$y3"
[ "$x2" = "$x1" ] && [ "$y2" -lt "$y1" ] || fail "Up did not go straight up"
[ "$y3" = "$y2" ] && [ "$x3" -lt "$x2" ] || fail "Left did not go straight left"

# The page is 7.75 in wide at 1:10, so 77.5 ft across its white panel.
page_pixels=$(pixels_where 0 500 1280 1 'r > 0.99 && g > 0.99 && b > 0.99')
within() { awk -v got="$1" -v want="$2" 'BEGIN { d = got - want; exit !(d <= 2 && d >= -2) }'; }
within $((x2 - x3)) "$(awk -v p="$page_pixels" 'BEGIN { print 20 * p / 77.5 }')" ||
  fail "20 ft took $((x2 - x3)) of the page's $page_pixels pixels"
within $((y1 - y2)) "$(awk -v p="$page_pixels" 'BEGIN { print 15 * p / 77.5 }')" ||
  fail "15 ft took $((y1 - y2)) of the page's $page_pixels pixels"
xdotool key Return A
# "A" closes the outline, and a closed area is written to the auto-save backups.
backups="$work/data/vornwin/DATA/AUTOSAVE"
backup_written() { ls "$backups"/*.VNB >/dev/null 2>&1; }
wait_until 60 "A closed no area" backup_written
echo "the area closed"
