#!/usr/bin/env bash
# Settings > Input > Player 1 in the real program: the dialog takes the
# keyboard, K pressed goes into the Right box (box 0), Space into the
# turbo box the pointer chose, and OK stores both in Quilo.ini.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
./quilo & pid=$!
win=$(wait_for_window) || fail "no window"
sleep 0.5
xdotool windowfocus --sync "$win"
sleep 0.3
# The window is at 298, 305; "Settings" is at 128, 16 in it, "Input" its
# first row, and "Player 1" the first row of the panel that opens beside it.
xdotool mousemove 436 325; sleep 0.1; xdotool mousemove 438 326; sleep 0.3
xdotool mousemove 460 349; sleep 0.3
xdotool mousemove 555 349; sleep 0.3
shot settings-input
xdotool click 1; sleep 0.5
# The dialog lies at 80, 96 in the window; box 0 at 152, 16 in the dialog.
xdotool key k; sleep 0.3
shot player-controls-captured
# The turbo box of Up: 2040, 600 twips in the dialog.
xdotool mousemove $((298 + 80 + 140)) $((305 + 96 + 45)); sleep 0.1; xdotool click 1; sleep 0.2
xdotool key space; sleep 0.3
shot player-controls-space
# OK at 3120, 600 twips: 208, 40 pixels in the dialog.
xdotool mousemove $((298 + 80 + 230)) $((305 + 96 + 48)); sleep 0.1; xdotool click 1; sleep 0.5
line=$(tr -d '\r' < Quilo.ini | grep '^Player1=' || true)
echo "$line" | grep -q '^Player1=75,38,37,40,9,13,17,18,34,32,46,35,45,33,88,90,$' || fail "Player1 line: $line"
kill $pid
echo "e2e key capture: ok"
EOS
