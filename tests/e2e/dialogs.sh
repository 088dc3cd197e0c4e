#!/usr/bin/env bash
# The auxiliary windows in the real program: the first start opens the
# information window and the second does not; File > Take a Screenshot saves
# the window as it is on the screen; a wave recording started and stopped
# from the File menu leaves its placeholder file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
exists() { [ -e "$1" ]; }
not_pixel() { ! pixel_is "$@"; }
# A menu row is lit when the blue bar shows around the point.
lit() {
  [ "$(import -window root -crop "40x5+$(($1 - 20))+$(($2 - 2))" +repage -depth 8 txt:- 2>/dev/null |
       grep -c '(0,0,255)' || true)" -gt 0 ]
}
# Hovers the File caption until its first row lights up, then walks from row
# to row, each lit before the next, and clicks the last one.
open_file_menu() { xdotool mousemove 306 325 mousemove 308 326; E2E_DEADLINE=1 wait_until lit 340 347; }
choose() {
  wait_until open_file_menu || fail "File menu did not open"
  while [ $# -gt 0 ]; do
    xdotool mousemove "$1" "$2"
    wait_until lit "$1" "$2" || fail "row at $1, $2 not lit"
    shift 2
  done
  xdotool click 1
}

# The window is at 298, 305; the information window at 130, 113 in it: its
# title strip crosses 600, 421 and its close image is at its top-right corner.
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
wait_until not_pixel 600 421 0,0,0 || fail "first start: no information window"
shot first-start-information
xdotool mousemove 767 426 click 1
wait_until pixel_is 600 421 0,0,0 || fail "information window did not close: $(pixel_at 600 421)"

# Take a Screenshot (F10), row 491 of the File menu. The screen is taken
# with the row lit, as the program sees it when the click arrives.
wait_until open_file_menu || fail "File menu did not open"
xdotool mousemove 340 491
wait_until lit 340 491 || fail "screenshot row not lit"
import -window root -crop 593x454+298+305 +repage screen.png
xdotool click 1
wait_until exists Multimedia/QuiloSht0.bmp || fail "no screenshot file"
shot screenshot-taken
# The title bar's border animates; below it the picture must match the screen.
convert Multimedia/QuiloSht0.bmp -crop 593x420+0+34 +repage saved.png
convert screen.png -crop 593x420+0+34 +repage seen.png
diff=$(compare -metric AE saved.png seen.png null: 2>&1 || true)
[ "${diff%% *}" -lt 200 ] 2>/dev/null || fail "saved picture differs from the screen in $diff pixels"

# File > Log Wave Output (row 459) > Start, then > Stop.
# Its sub-panel opens at the row's right: Start at 450, 459, Stop below it.
choose 340 459 450 459
choose 340 459 450 459 450 475
wait_until exists Multimedia/Quilo0.wav || fail "no wave placeholder"
grep -qE '^[0-9]+ Seconds would go here'$'\r''$' Multimedia/Quilo0.wav || fail "wave file holds: $(cat -A Multimedia/Quilo0.wav)"

kill $pid; wait $pid 2>/dev/null || true
# A second start is no first start: the information window stays closed.
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window at the second start"
# The separator line is drawn with the window and any window that opens at start.
wait_until pixel_is 598 337 0,192,0 || fail "separator line is $(pixel_at 598 337)"
[ "$(pixel_at 600 421)" = "0,0,0" ] || fail "information window opened at the second start"
shot second-start
kill $pid; wait $pid 2>/dev/null || true
echo "e2e dialogs: ok"
EOS
