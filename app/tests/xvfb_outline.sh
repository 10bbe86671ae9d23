# Shared by the Xvfb tests that draw an area: reading the screen, a new sketch with
# automatic side labels, and the outline drawn corner by corner with the mouse.
# Sourced after xvfb_session.sh.

# Dark pixels in rectangles of the last screenshot, one count a line; each rectangle
# is x y width height.
dark_pixels() {
  local crops=()
  while [ $# -ge 4 ]; do
    crops+=('(' -clone 0 -crop "$3x$4+$1+$2" +repage ')')
    shift 4
  done
  convert "$work/screen.png" -colorspace gray -threshold 50% -negate "${crops[@]}" -delete 0 \
    -format '%[fx:mean*w*h]\n' info:
}

# Whether a radio button's dot (x y of the dot in the window) shows in a window.
option_set() {
  screenshot "$1"
  [ "$(dark_pixels "$2" "$3" 6 6)" -ge 20 ]
}

# A new file named on the command line (the argument) opens with the define-area
# prompt. Its first answer picks the code and turns to the name page, where the side
# labels are "Manual"; Alt+A sets them to "Automatic" (a button's key clicks it a
# moment later), and Enter starts the outline.
start_area_with_automatic_labels() {
  local dialog
  start_program "$1"
  wait_for_window "$1.VN2 (" >/dev/null
  dialog=$(wait_for_window "Define Area")
  keys_to "$dialog" Return
  wait_until 60 "the define-area prompt did not turn to its name page" option_set "$dialog" 214 370
  keys_to "$dialog" alt+a
  wait_until 60 "Alt+A did not pick automatic side labels" option_set "$dialog" 214 337
  # The prompt is freed once the outline has begun: clicks from then on draw it.
  close_first_area_prompt "$dialog" Return
}

pointer_location() { xdotool getmouselocation | cut -d' ' -f1,2; }
pointer_moved_from() { [ "$(pointer_location)" != "$1" ]; }

# Closes the define-area prompt of a new sketch's first area with the keys given. The
# program then puts the pointer in the middle of its panel, undoing any move sent
# before: the outline begins only once the pointer has left where it stood.
close_first_area_prompt() {
  local prompt=$1 pointer
  shift
  pointer=$(pointer_location)
  keys_to "$prompt" "$@"
  wait_until 60 "the define-area prompt did not close" window_gone "$prompt"
  wait_until 60 "the program did not put the pointer in the middle of its panel" \
    pointer_moved_from "$pointer"
}

# A click takes its corner from the last pointer move the program has handled, and
# the toolkit drops a move when another one waits behind it: each move is sent only
# once the program shows the one before. The first move of the outline fills the
# status bar's distance panels, empty until then; after that the red rubber band
# follows the pointer, ending at the snapped point a few pixels off it.
distance_shown() { [ "$(pixels_where 746 822 58 16 'intensity < 0.5')" -ge 10 ]; }
band_reaches() { [ "$(pixels_where $(($1 - 7)) $(($2 - 7)) 15 15 'r > 0.5 && g < 0.5')" -gt 0 ]; }

# The outline's first corner: the first move fills the status bar's distance panel.
begin_outline() {
  xdotool mousemove "$1" "$2"
  wait_until 60 "the program did not follow the pointer to the first corner" distance_shown
  xdotool click 1
}

# Moves the pointer to a corner from 40 pixels above and left of it, as a hand would;
# the rubber band follows it to both places.
reach() {
  local x y step
  for step in 40 0; do
    x=$(($1 - step)) y=$(($2 - step))
    xdotool mousemove "$x" "$y"
    wait_until 60 "the program did not follow the pointer to $x, $y" band_reaches "$x" "$y"
  done
}

# While it handles a click the program reads where the pointer is, and puts it back
# on the corner if it has moved on: the next move waits until the side the click
# ends shows black about its middle, where the band was red.
side_drawn() { [ "$(pixels_where $(($1 - 10)) $(($2 - 10)) 21 21 'r < 0.5')" -ge 20 ]; }

# The next corner (x y) and a click there; waits for the side it ends, whose middle
# (x y) and name follow.
side_to() {
  reach "$1" "$2"
  xdotool click 1
  wait_until 60 "the $5 side was not drawn" side_drawn "$3" "$4"
}

# The square of the house the tests draw: its outline begun at the top left corner and
# drawn side by side clockwise, each side's label checked.
house_square() {
  begin_outline 200 250
  side_to 500 250 350 250 top
  side_to 500 500 500 375 right
  side_to 200 500 350 500 bottom
  side_to 200 250 200 375 left
}

# A new sketch, house, whose first area is the house square with automatic side labels;
# its frame in $frame.
draw_house() {
  start_area_with_automatic_labels house
  house_square
  frame=$(shown_window "house.VN2 (") || fail "the sketch's frame is gone"
}

# The prompt line at the bottom left of the frame ($frame), as a picture, under a window
# manager as without one.
prompt_picture() {
  local x y width height
  read -r x y width height < <(window_box "$frame")
  convert x:root -crop "350x16+$((x + 4))+$((y + height - 22))" +repage -threshold 50% -format '%#' info:
}
prompt_changed() { [ "$(prompt_picture)" != "$1" ]; }
prompt_is() { [ "$(prompt_picture)" = "$1" ]; }

# One jump of the pointer and a click there, with no move between, as a touch screen, a
# remote desktop or a fast hand sends them.
jump_click() { xdotool mousemove "$1" "$2" click 1; }

# A rectangle outline (left top right bottom, on the screen) picked by single jumps and
# closed on its first corner, each corner off by the offsets that follow (x y, corner by
# corner); the program handles each pick before the next jump.
rectangle_by_jumps() {
  local x0=$1 y0=$2 x1=$3 y1=$4 before
  shift 4
  before=$(prompt_picture)
  jump_click $((x0 + $1)) $((y0 + $2))
  wait_until 60 "the first corner was not picked" prompt_changed "$before"
  jump_click $((x1 + $3)) $((y0 + $4))
  wait_until 60 "the top side was not drawn" side_drawn $(((x0 + x1) / 2)) "$y0"
  jump_click $((x1 + $5)) $((y1 + $6))
  wait_until 60 "the right side was not drawn" side_drawn "$x1" $(((y0 + y1) / 2))
  jump_click $((x0 + $7)) $((y1 + $8))
  wait_until 60 "the bottom side was not drawn" side_drawn $(((x0 + x1) / 2)) "$y1"
  jump_click $((x0 + $1)) $((y0 + $2))
  wait_until 60 "the left side was not drawn" side_drawn "$x0" $(((y0 + y1) / 2))
}
