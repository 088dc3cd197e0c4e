#!/usr/bin/env bash
# Opens the File menu by moving the pointer over its caption, as a user
# does, checks the highlighted first row on screen, and ends the program
# with "Exit (Ctrl+X)".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
wait_until pixel_is 598 337 0,192,0 || fail "header not drawn"
# The window is at 298, 305; "File" is at 5, 16 in it. Entering the caption
# and moving inside it opens the menu.
xdotool mousemove 306 325 mousemove 308 326
wait_until pixel_is 320 345 0,0,255 || fail "first row not highlighted: $(pixel_at 320 345)"
shot menu
# "Exit (Ctrl+X)" is the 17th row of the File menu's top panel: 36 + 16 * 16 + 8 pixels down.
xdotool mousemove 340 605
wait_until pixel_is 320 605 0,0,255 || fail "Exit row not highlighted: $(pixel_at 320 605)"
xdotool click 1
wait_for_exit $pid || fail "still running after Exit"
echo "e2e menu exit: ok"
EOS
