#!/usr/bin/env bash
# Copies the executable into an empty folder and starts it in a real X server:
# the window appears in its place with its header and logo, the settings file
# and the four folders are written, and the close image ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
wait_until geometry_is "$win" 298,305,593,454 || fail "window at $(geometry_of "$win")"
# The settings and folders are written before the window shows.
[ "$(grep -c $'\r$' Quilo.ini)" = 9 ] || fail "Quilo.ini: $(cat -A Quilo.ini)"
head -n1 Quilo.ini | grep -q "^RomsDir=$PWD/Roms" || fail "RomsDir line"
for d in Roms Saves Patches Multimedia; do [ -d "$d" ] || fail "no folder $d"; done
wait_until pixel_is 598 337 0,192,0 || fail "separator line is $(pixel_at 598 337)"
wait_until pixel_is 310 400 0,0,0 || fail "screen area is $(pixel_at 310 400)"
shot startup
xdotool mousemove 883 313 click 1
wait_for_exit $pid || fail "still running after the close image"
echo "e2e startup: ok"
EOS
