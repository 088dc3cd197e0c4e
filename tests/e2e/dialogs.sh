#!/usr/bin/env bash
# The auxiliary windows in the real program: the first start opens the
# information window and the second does not; File > Take a Screenshot saves
# the window as it is on the screen; a wave recording started and stopped
# from the File menu leaves its placeholder file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
# Waits up to 5 s for a file.
wait_for_file() {
  for _ in $(seq 50); do [ -e "$1" ] && return 0; sleep 0.1; done
  return 1
}
# Waits up to 5 s for the screen's pixel at x, y to be (or, with "!", not to be) a colour.
wait_for_pixel() {
  local want=$3 neg=${4:-}
  for _ in $(seq 50); do
    local now; now=$(pixel_at "$1" "$2")
    if [ -z "$neg" ] && [ "$now" = "$want" ]; then return 0; fi
    if [ -n "$neg" ] && [ "$now" != "$want" ]; then return 0; fi
    sleep 0.1
  done
  return 1
}
# Hovers the File caption, then walks to a point and clicks it.
choose() {
  xdotool mousemove 306 325; sleep 0.1; xdotool mousemove 308 326
  while [ $# -gt 0 ]; do sleep 0.3; xdotool mousemove "$1" "$2"; shift 2; done
  sleep 0.3; xdotool click 1
}

# The window is at 298, 305; the information window at 130, 113 in it: its
# title strip crosses 600, 421 and its close image is at its top-right corner.
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
wait_for_pixel 600 421 0,0,0 not || fail "first start: no information window"
shot first-start-information
xdotool mousemove 767 426 click 1
wait_for_pixel 600 421 0,0,0 || fail "information window did not close: $(pixel_at 600 421)"

# Take a Screenshot (F10), row 491 of the File menu. The screen is taken
# with the row lit, as the program sees it when the click arrives.
xdotool mousemove 306 325; sleep 0.1; xdotool mousemove 308 326; sleep 0.3
xdotool mousemove 340 491; sleep 0.3
import -window root -crop 593x454+298+305 +repage screen.png
xdotool click 1
wait_for_file Multimedia/QuiloSht0.bmp || fail "no screenshot file"
shot screenshot-taken
# The title bar's border animates; below it the picture must match the screen.
convert Multimedia/QuiloSht0.bmp -crop 593x420+0+34 +repage saved.png
convert screen.png -crop 593x420+0+34 +repage seen.png
diff=$(compare -metric AE saved.png seen.png null: 2>&1 || true)
[ "${diff%% *}" -lt 200 ] 2>/dev/null || fail "saved picture differs from the screen in $diff pixels"

# File > Log Wave Output (row 459) > Start, then > Stop.
# Its sub-panel opens at the row's right: Start at 470, 459, Stop below it.
choose 340 459 470 459
choose 340 459 470 459 470 475
wait_for_file Multimedia/Quilo0.wav || fail "no wave placeholder"
grep -qE '^[0-9]+ Seconds would go here'$'\r''$' Multimedia/Quilo0.wav || fail "wave file holds: $(cat -A Multimedia/Quilo0.wav)"

kill $pid; wait $pid 2>/dev/null || true
# A second start is no first start: the information window stays closed.
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window at the second start"
# The separator line is drawn with the window and any window that opens at start.
wait_for_pixel 598 337 0,192,0 || fail "separator line is $(pixel_at 598 337)"
[ "$(pixel_at 600 421)" = "0,0,0" ] || fail "information window opened at the second start"
shot second-start
kill $pid; wait $pid 2>/dev/null || true
echo "e2e dialogs: ok"
EOS
