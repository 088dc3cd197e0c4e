#!/usr/bin/env bash
# Drags the real window by its title bar past the screen's corner, where it
# stops fully on screen, then pulls the grip inwards, where the window stops
# at its smallest size, and outwards, where it grows.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
./quilo & pid=$!
win=$(wait_for_window) || fail "no window"
sleep 0.4
geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "$X,$Y,$WIDTH,$HEIGHT"; }
drag() { # from x y through the points given, button held
  xdotool mousemove "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.1; shift 2
  while [ $# -gt 0 ]; do xdotool mousemove "$1" "$2"; sleep 0.06; shift 2; done
  sleep 0.15; xdotool mouseup 1; sleep 0.2
}
drag 400 310  300 250  150 100  20 20  0 0
[ "$(geometry)" = "0,0,593,454" ] || fail "after the move: $(geometry)"
# The grip is the bottom-right 32 x 32; pressed 16, 16 inside it.
drag 577 438  500 400  300 300
[ "$(geometry)" = "0,0,593,454" ] || fail "shrunk below the smallest size: $(geometry)"
drag 577 438  650 480  700 500
[ "$(geometry)" = "0,0,716,516" ] || fail "after growing: $(geometry)"
shot drag
kill $pid
echo "e2e drag: ok"
EOS
