#!/usr/bin/env bash
# The installed tree on a virtual X display: `cmake --install` of the build into a
# scratch prefix, with the settings of the session, registers the handheld converter as
# an installer does; the installed program opens house.pvn named on its command line and
# F12 writes copy.pvn in the folder its save dialog shows.
#   installed_tree_test.sh <build folder>
set -euo pipefail
build=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
program="$work/prefix/bin/vornwin2"
cp "$(dirname "$0")/data/house.pvn" "$work/house.pvn"

start_program house.pvn
window=$(wait_for_window "house.pvn (")
echo "the installed program opened: $(xprop -id "$window" WM_NAME)"

keys_to "$window" F12
save=$(wait_for_window "File Save")
wait_until 60 "the save dialog did not take the focus" focus_on "$save"
xdotool type --delay 20 "copy.pvn"
xdotool key Return
copy_written() { [ -n "$(find "$work" -name copy.pvn -size +0)" ]; }
wait_until 60 "F12 wrote no copy.pvn" copy_written
echo "the installed program wrote copy.pvn"
