#!/usr/bin/env bash
# Copy Special's "&Clipboard" in the real program on a virtual X display: once the
# dialog has copied and closed, the clipboard offers the page both as a metafile
# ("image/x-wmf") that wmf2svg converts and as a picture.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

start_area_with_automatic_labels house
begin_outline 200 250
side_to 500 250 350 250 A-B

targets() { xclip -selection clipboard -o -t TARGETS 2>/dev/null || true; }
offers() { targets | grep -qx "$1"; }
offers image/x-wmf && fail "the clipboard offered a metafile before the copy"

# Alt+E opens Edit, O its Copy submenu, P "Co&py Special".
keys_to "$(wait_for_window "house.VN2 (")" alt+e o p
dialog=$(wait_for_window "Copy Special")
# Alt+C opens the dialog's Copy menu, C its "&Clipboard", which also ends the dialog.
keys_to "$dialog" alt+c c
wait_until 60 "Copy Special did not close after copying" window_gone "$dialog"
wait_until 60 "the clipboard offers no image/x-wmf" offers image/x-wmf
offers image/png || fail "the clipboard offers no picture besides the metafile: $(targets)"

xclip -selection clipboard -o -t image/x-wmf >"$work/page.wmf"
wmf2svg "$work/page.wmf" >"$work/page.svg" 2>"$work/wmf2svg.log" ||
  fail "wmf2svg could not convert the clipboard's metafile: $(cat "$work/wmf2svg.log")"
grep -q "<svg" "$work/page.svg" || fail "wmf2svg gave no picture"
xclip -selection clipboard -o -t image/png >"$work/page.png"
size=$(identify -format '%w x %h' "$work/page.png") ||
  fail "the clipboard's picture is not a PNG image"
# The picture is the paint box: the dialog's 0.55 x 1280 pixels less 180 wide, as high
# as a Legal page of that width.
[ "$size" = "524 x 863" ] || fail "the clipboard's picture is $size, not the paint box's 524 x 863"
echo "the clipboard offers image/x-wmf ($(wc -c <"$work/page.wmf") bytes) and a $size picture"
