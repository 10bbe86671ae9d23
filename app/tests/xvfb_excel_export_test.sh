#!/usr/bin/env bash
# File > Export > Excel in the real program on a virtual X display: the workbook is saved
# under the bare name typed into its save dialog with the workbook's extension, No leaves
# it unopened, and openpyxl and xlsx2csv read the same title and header back.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"

start_new_sketch house
keys_to "$frame" alt+f
wait_for_menus 1 "Alt+F opened no File menu"
xdotool key e
wait_for_menus 2 "E opened no Export menu"
xdotool key e
# The workbook's own save dialog opens beside the sketch with its name selected: the
# bare name typed over it.
dialog=$(wait_for_window "Save As")
type_into "$dialog" "areas"
question=$(wait_for_window "Open Excel")
keys_to "$question" alt+n
wait_until 60 "the question did not close" window_gone "$question"
[ -f "$work/areas.XLSX" ] || fail "no areas.XLSX was written: $(ls "$work")"

cells=$(/usr/bin/python3 -c '
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print("|".join(str(sheet[a].value) for a in ("A1", "A3", "B3", "C3", "D3")))' "$work/areas.XLSX")
echo "openpyxl: $cells"
[[ $cells == "Vornay Windows sketch ("*"house.VN2)|Code|Name|SqFt|Perimeter" ]] || fail "openpyxl read other cells"
csv=$(xlsx2csv "$work/areas.XLSX" | tr -d '\r')
echo "xlsx2csv: $csv"
[[ $(sed -n 1p <<<"$csv") == "Vornay Windows sketch ("*"house.VN2)"* ]] || fail "xlsx2csv read another title"
[[ $(sed -n 3p <<<"$csv") == "Code,Name,SqFt,Perimeter" ]] || fail "xlsx2csv read another header"
