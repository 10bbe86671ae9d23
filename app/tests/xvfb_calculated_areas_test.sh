#!/usr/bin/env bash
# View, Calculated Areas on the real program on a virtual X display: with a closed
# area on the page, F6 opens "Calculated Area Summary/Breakdown" and Esc closes it.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/xvfb_outline.sh"

draw_house

keys_to "$frame" F6
dialog=$(wait_for_window "Calculated Area Summary/Breakdown")
echo "F6 opened the calculated areas"
keys_to "$dialog" Escape
wait_until 60 "Esc left the calculated areas open" window_gone "$dialog"
echo "Esc closed them"
