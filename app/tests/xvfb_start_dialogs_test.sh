#!/usr/bin/env bash
# Starts under a window manager: the define-area prompt of a user who has turned the
# readme's offer off, and the readme offered at a new user's start with the prompt after
# it, are centred on the maximised frame, as the readme shown from the Help menu is.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
start_window_manager

# The centre of a window's inside.
centre_of() { window_box "$1" | awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'; }

# Whether two places are no further apart than the distance given.
near() { (($1 - $2 <= $3 && $2 - $1 <= $3)); }

# Fails unless the dialog's centre is near the centre of the frame it belongs to. The
# toolkit centres a dialog with its title bar and borders, whose size it guesses (at most
# 10 pixels across and 40 down): the dialog's inside may sit that much left and above.
check_centred() {
  local dialog=$1 name=$2 frame dx dy fx fy
  frame=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  [ -n "$frame" ] || fail "the $name belongs to no frame"
  read -r dx dy <<<"$(centre_of "$dialog")"
  read -r fx fy <<<"$(centre_of "$frame")"
  echo "$name centre: $dx,$dy; frame centre: $fx,$fy"
  near "$dx" "$fx" 12 && near "$dy" "$fy" 45 || fail "the $name is not centred on the frame"
}

start_program
check_centred "$(wait_for_window "Define Area")" "define-area prompt"
[ -z "$(window_titled "Readme Information")" ] || fail "the readme was offered"
kill_program

# A new user has no settings: the readme is offered at start.
rm -r "$XDG_CONFIG_HOME/vornwin/registry"
start_program
readme=$(wait_for_window "Readme Information")
check_centred "$readme" "readme"
keys_to "$readme" Escape
wait_until 60 "the readme did not close" window_gone "$readme"
check_centred "$(wait_for_window "Define Area")" "define-area prompt after the readme"
