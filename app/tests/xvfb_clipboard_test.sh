#!/usr/bin/env bash
# Copies a page to the clipboard in the real program on a virtual X display: one side
# of an outline is drawn, Edit, Copy, Copy to Clipboard is chosen by its keys, and the
# clipboard then offers the page's metafile as "image/x-wmf".
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

start_area_with_automatic_labels house
begin_outline 200 250
side_to 500 250 350 250 A-B

offers_metafile() {
  xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx 'image/x-wmf'
}
offers_metafile && fail "the clipboard offered a metafile before the copy"
# Alt+E opens Edit, O its Copy submenu, O again "C&opy to Clipboard".
keys_to "$(wait_for_window "house.VN2 (")" alt+e o o
wait_until 60 "the clipboard offers no image/x-wmf" offers_metafile
size=$(xclip -selection clipboard -o -t image/x-wmf | wc -c)
[ "$size" -gt 18 ] || fail "the metafile on the clipboard has $size bytes"
echo "the clipboard offers image/x-wmf, $size bytes"
