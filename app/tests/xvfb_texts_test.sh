#!/usr/bin/env bash
# Texts in the real program under a window manager on a virtual X display, case by case:
#   entry  Draw, Text opens the Text Entry dialog whole on the screen, its title bar too;
#   turn   a text placed from it, selected, and a click on a corner grip turns nothing:
#          Esc leaves the text as it was;
#   cancel a text's grips taken, the text turned or moved and turned by R, then Esc: the
#          text is as it was and no red feedback is left;
#   flip   a text placed turned by 45 degrees, View, Flip, Left / Right: the text is
#          drawn as large as before;
#   alone  before anything is drawn, a text in the middle of the page's texts, View,
#          Flip, Left / Right: with no drawing to take the middle from, the texts flip
#          about their own middle, and that text stays where it was.
set -euo pipefail
program=$(realpath "$1")
screen_size=1600x900x24
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"
start_window_manager
start_new_sketch

# The black pixels about a point (x y, 300 by 200 pixels): their count and box.
black='r < 0.4 && g < 0.4 && b < 0.4'
red='r > 0.5 && g < 0.3 && b < 0.3'
black_about() { pixels_counted $(($1 - 150)) $(($2 - 100)) 300 200 "$black"; }
black_count() { black_about "$1" "$2" | cut -d' ' -f1; }

# Places a text through the Text Entry dialog at the point, with the keys given pressed
# while the text, red, follows the pointer; the dialog closes as it hands the text over.
place_text() {
  local x=$1 y=$2 dialog
  shift 2
  keys_to "$frame" t
  dialog=$(wait_for_window "Text Entry")
  keys_to "$dialog" K I T C H E N Return
  wait_until 60 "the Text Entry dialog did not close" window_gone "$dialog"
  text_follows() { [ "$(pixels_where $((x - 150)) $((y - 100)) 300 200 "$red")" -ge 15 ]; }
  xdotool mousemove $((x - 10)) "$y"
  poll 5 text_follows || xdotool mousemove "$x" "$y"
  wait_until 60 "no text followed the pointer" text_follows
  [ $# -eq 0 ] || xdotool key "$@"
  xdotool click 1
  text_placed() { [ "$(black_count "$x" "$y")" -ge 30 ]; }
  wait_until 60 "the text was not placed" text_placed
}

case_entry() {
  keys_to "$frame" t
  local dialog x y width height left right top bottom
  dialog=$(wait_for_window "Text Entry")
  read -r x y width height < <(window_box "$dialog")
  wait_until 60 "the window manager gave the dialog no frame" frame_extents "$dialog" >/dev/null
  read -r left right top bottom < <(frame_extents "$dialog")
  echo "Text Entry: inside at $x,$y, $width x $height, title bar $top pixels high"
  [ $((x + width + right)) -le 1600 ] || fail "the Text Entry dialog reaches past the screen"
  [ $((y - top)) -ge 0 ] || fail "the Text Entry dialog's title bar is above the screen"
  keys_to "$dialog" alt+c
  wait_until 60 "the Text Entry dialog did not close" window_gone "$dialog"
}

# The picture of the 300 by 200 pixels about a point, as a signature.
picture_about() { convert x:root -crop "300x200+$(($1 - 150))+$(($2 - 100))" +repage -format '%#' info:; }

case_turn() {
  place_text 500 300
  xdotool mousemove 505 300 mousemove 500 300 click 1
  grips_shown() { [ "$(pixels_where 350 200 300 200 "$red")" -ge 100 ]; }
  wait_until 60 "a click on the text showed no grips" grips_shown
  local selected grips right top
  selected=$(picture_about 500 300)
  # The grip at the top right corner of the text: the corner of the red grips' box.
  grips=$(pixels_counted 350 200 300 200 "$red" | cut -d' ' -f2)
  read -r right top < <(echo "$grips" | awk -F'[x+]' '{ print 350 + $3 + $1 - 4, 200 + $4 + 4 }')
  xdotool mousemove "$right" "$top" click 1
  turning() { [ "$(pixels_where 350 200 300 200 "$red")" -lt 100 ]; }
  wait_until 60 "after a click on the corner grip the text is not being turned" turning
  keys_to "$frame" Escape
  as_selected() { [ "$(picture_about 500 300)" = "$selected" ]; }
  wait_until 10 "a click on the corner grip and Esc changed the text" as_selected
  echo "turn: after a click on the corner grip and Esc the text is as it was"
}

# A text selected, each grip taken in turn and the feedback moved, turned by the pointer or
# by R, then Esc: the text is as it was, and no feedback is left behind.
case_cancel() {
  place_text 900 300
  xdotool mousemove 905 300 mousemove 900 300 click 1
  grips_shown() { [ "$(pixels_where 750 200 300 200 "$red")" -ge 100 ]; }
  wait_until 60 "a click on the text showed no grips" grips_shown
  local selected box row grip key x y taken
  selected=$(picture_about 900 300)
  box=$(pixels_counted 750 200 300 200 "$red" | cut -d' ' -f2)
  picture_changed() { [ "$(picture_about 900 300)" != "$1" ]; }
  as_selected() { [ "$(picture_about 900 300)" = "$selected" ]; }
  # Each row: the grip taken, the top right corner (a turn) or the anchor in the middle
  # (a move), and the key pressed while the feedback follows the pointer (- for none).
  for row in "corner -" "anchor r"; do
    read -r grip key <<<"$row"
    read -r x y < <(echo "$box" | awk -F'[x+]' -v grip="$grip" '
      grip == "corner" { print 750 + $3 + $1 - 4, 200 + $4 + 4 }
      grip == "anchor" { print 750 + $3 + int($1 / 2), 200 + $4 + int($2 / 2) }')
    xdotool mousemove "$x" "$y" click 1
    wait_until 60 "the $grip grip was not taken" picture_changed "$selected"
    taken=$(picture_about 900 300)
    xdotool mousemove $((x + 20)) $((y - 40))
    wait_until 60 "the text did not follow the pointer from the $grip grip" picture_changed "$taken"
    if [ "$key" != - ]; then
      taken=$(picture_about 900 300)
      xdotool key "$key"
      wait_until 60 "$key did not turn the text taken by the $grip grip" picture_changed "$taken"
    fi
    keys_to "$frame" Escape
    wait_until 10 "Esc after the $grip grip left the text or its feedback changed" as_selected
    echo "cancel: the $grip grip, moved and Esc: the text is as it was"
  done
}

case_flip() {
  # A free-form line gives the page the extents about whose middle the sketch flips.
  keys_to "$frame" F5
  xdotool mousemove 290 600 mousemove 300 600 click 1
  xdotool mousemove 1090 600 mousemove 1100 600 click 1
  drawn() { [ "$(pixels_where 600 595 400 10 "$black")" -ge 300 ]; }
  wait_until 60 "the line was not drawn" drawn
  keys_to "$frame" Escape F5
  place_text 700 450 r
  local before after
  before=$(black_count 700 450)
  keys_to "$frame" alt+v
  xdotool key f l
  flipped() { [ "$(black_about 700 450)" != "$before" ]; }
  poll 10 flipped || true
  after=$(black_count 700 450)
  echo "flip: $before black pixels before, $after after"
  [ $((after * 10)) -ge $((before * 8)) ] || fail "the flipped text shrank"
}

case_alone() {
  place_text 700 750
  local before after
  before=$(black_count 700 750)
  keys_to "$frame" alt+v
  xdotool key f l
  wait_until_painted "$frame"
  after=$(black_count 700 750)
  echo "alone: $before black pixels before, $after after"
  # Mirrored in place, the text keeps most of its ink there; sent away, none.
  [ $((after * 2)) -ge "$before" ] || fail "the flip sent the texts off the page"
}

# VORN_CASES runs some of the cases only, as named; "alone" comes before anything is drawn.
for name in ${VORN_CASES:-entry turn cancel alone flip}; do
  "case_$name"
  if [ -n "${VORN_SCREENSHOT:-}" ]; then screenshot && cp "$work/screen.png" "${VORN_SCREENSHOT%.png}_$name.png"; fi
  echo "$name: passed"
done
