#!/usr/bin/env bash
# The animated pointer in the real program: stored on, it follows the mouse
# over Quilo (its picture's corner at the mouse), leaves nothing behind where
# it was, and is not drawn while the mouse is outside the window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
not_black() { ! pixel_is "$1" "$2" "0,0,0"; }
printf 'GuiOptions=1,0,20,0,5,5,128,128,128\r\n' > Quilo.ini
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
wait_until not_black 400 337 || fail "header never drawn"
grep -q '^GuiOptions=1,0,20,0,5,5,128,128,128' Quilo.ini || fail "the stored line changed: $(cat Quilo.ini)"
# The window is at 298, 305; the left of its screen area is black.
xdotool mousemove 318 365
wait_until pixel_is 320 367 "236,250,230" || fail "no pointer at the mouse: $(pixel_at 320 367)"
pixel_is 318 365 "0,0,0" || fail "the pixel under the mouse is not background: $(pixel_at 318 365)"
shot pointer
xdotool mousemove 380 372
wait_until pixel_is 382 374 "236,250,230" || fail "the pointer did not follow: $(pixel_at 382 374)"
wait_until pixel_is 320 367 "0,0,0" || fail "the pointer left a trace: $(pixel_at 320 367)"
xdotool mousemove 100 100
wait_until pixel_is 382 374 "0,0,0" || fail "the pointer stays while the mouse is outside"
kill $pid
echo "e2e pointer: ok"
EOS
