#!/usr/bin/env bash
# Drags the real window by its title bar past the screen's corner, where it
# stops fully on screen; pulls the grip inwards, where the window stops at
# its smallest size, and outwards, where it grows. Each drag runs in a fresh
# program, so no drag starts before the program has seen the last one end.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
# Starts the program in an empty folder named $1; sets pid and win.
start() {
  mkdir "$1"; cp quilo "$1/"; cd "$1"
  ./quilo & pid=$!
  cd ..
  win=$(wait_for_window $pid) || fail "$1: no window"
  wait_until geometry_is "$win" 298,305,593,454 || fail "$1: window at $(geometry_of "$win")"
}
# Moves the pointer to x, y with the button held and waits for the window's
# geometry $3 and the pointer's place $4 (where confinement puts it back).
drag_to() {
  xdotool mousemove "$1" "$2"
  wait_until geometry_is "$win" "$3" || fail "pointer at $1,$2: window at $(geometry_of "$win")"
  wait_until pointer_is "$4" || fail "pointer at $1,$2: pointer at $(pointer)"
}

start move
# Pressed at 102, 5 in the title bar: the pointer stays between 102, 5 and
# 533, 319, which keeps the window on screen.
press_on 400 310 "$win" || fail "press not taken"
drag_to 300 250  198,245,593,454  300,250
drag_to 150 100  48,95,593,454    150,100
drag_to 20 20    0,15,593,454     102,20
drag_to 0 0      0,0,593,454      102,5
xdotool mouseup 1
shot drag
stop $pid

# The grip is the bottom-right 32 x 32; pressed 16, 16 inside it. Below the
# smallest size the pointer is held at the press point.
start shrink
press_on 875 743 "$win" || fail "press not taken"
drag_to 798 705  298,305,593,454  875,743
drag_to 598 605  298,305,593,454  875,743
xdotool mouseup 1
stop $pid

start grow
press_on 875 743 "$win" || fail "press not taken"
drag_to 925 755  298,305,643,466  925,755
drag_to 975 760  298,305,693,471  975,760
xdotool mouseup 1
stop $pid
echo "e2e drag: ok"
EOS
