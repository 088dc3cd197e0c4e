#!/usr/bin/env bash
# Copies the executable into an empty folder and starts it in a real X server:
# the window appears in its place with its header and logo, the settings file
# and the four folders are written, and the close image ends the program.
set -euo pipefail
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/quilo"
cd "$work"
export E2E_HERE="$here"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  source "$E2E_HERE/lib.sh"
  ./quilo & pid=$!
  win=$(wait_for_window) || fail "no window"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$X,$Y,$WIDTH,$HEIGHT" = "298,305,593,454" ] || fail "window at $X,$Y $WIDTH x $HEIGHT"
  [ "$(grep -c $'"'"'\r$'"'"' Quilo.ini)" = 9 ] || fail "Quilo.ini: $(cat -A Quilo.ini)"
  head -n1 Quilo.ini | grep -q "^RomsDir=$PWD/Roms" || fail "RomsDir line"
  for d in Roms Saves Patches Multimedia; do [ -d "$d" ] || fail "no folder $d"; done
  [ "$(pixel_at 598 337)" = "0,192,0" ] || fail "separator line is $(pixel_at 598 337)"
  [ "$(pixel_at 310 400)" = "0,0,0" ] || fail "screen area not black"
  if [ -n "${QUILO_E2E_SHOTS:-}" ]; then import -window root "$QUILO_E2E_SHOTS/startup.png"; fi
  xdotool mousemove 883 313 click 1
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && { kill $pid; fail "still running after the close image"; }
  echo "e2e startup: ok"
'
