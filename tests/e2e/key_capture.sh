#!/usr/bin/env bash
# Settings > Input > Player 1 in the real program: the dialog takes the
# keyboard, K pressed goes into the Right box (box 0), Space into the
# turbo box the pointer chose, and OK stores both in Quilo.ini.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
not_black() { ! pixel_is "$1" "$2" "0,0,0"; }
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
wait_until not_black 400 337 || fail "header never drawn"
xdotool windowfocus --sync "$win"
wait_until focused_is "$win" || fail "no focus"
# The window is at 298, 305; "Settings" is at 128, 16 in it, "Input" its
# first row, and "Player 1" the first row of the panel that opens beside it.
# The dialog lies at 80, 96 in the window: its top strip turns the screen there
# its own light green (the Settings menu's panel covers that point until then,
# so anything but black would also match the menu, and K would come too early).
open_dialog() {
  xdotool mousemove 436 325 mousemove 438 326 mousemove 460 349 mousemove 555 349
  E2E_DEADLINE=1 wait_until pixel_is 555 349 "0,0,255" || return 1
  xdotool click 1
  E2E_DEADLINE=2 wait_until pixel_is $((298 + 80 + 100)) $((305 + 96 + 5)) "209,239,191"
}
wait_until open_dialog || fail "no Player Controls dialog"
shot settings-input
# Box 0 is selected when the dialog opens; K goes into it.
xdotool key k
# The turbo box of Up: 2040, 600 twips in the dialog.
xdotool mousemove $((298 + 80 + 140)) $((305 + 96 + 45)) click 1
xdotool key space
shot player-controls-space
# OK at 3120, 600 twips: 208, 40 pixels in the dialog.
xdotool mousemove $((298 + 80 + 230)) $((305 + 96 + 48)) click 1
stored() { tr -d '\r' < Quilo.ini | grep -q '^Player1=75,38,37,40,9,13,17,18,34,32,46,35,45,33,88,90,$'; }
wait_until stored || fail "Player1 line: $(tr -d '\r' < Quilo.ini | grep '^Player1=' || true)"
kill $pid
echo "e2e key capture: ok"
EOS
