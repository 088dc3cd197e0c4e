#!/usr/bin/env bash
# Opens the File menu by moving the pointer over its caption, as a user
# does, checks the highlighted first row on screen, and ends the program
# with "Exit (Ctrl+X)".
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
  wait_for_window >/dev/null || fail "no window"
  sleep 0.5
  # The window is at 298, 305; "File" is at 5, 16 in it.
  xdotool mousemove 306 325; sleep 0.1; xdotool mousemove 308 326; sleep 0.3
  [ "$(pixel_at 320 345)" = "0,0,255" ] || fail "first row not highlighted: $(pixel_at 320 345)"
  if [ -n "${QUILO_E2E_SHOTS:-}" ]; then import -window root "$QUILO_E2E_SHOTS/menu.png"; fi
  # "Exit (Ctrl+X)" is the 17th row of the File menu's top panel: 36 + 16 * 16 + 8 pixels down.
  xdotool mousemove 340 605; sleep 0.2; xdotool click 1
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && { kill $pid; fail "still running after Exit"; }
  echo "e2e menu exit: ok"
'
