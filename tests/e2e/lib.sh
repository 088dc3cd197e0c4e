# Shared steps of the end-to-end tests: a fresh folder with the executable,
# a real X server, and helpers to find and look at the window.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to 10 s for the main window and prints its id.
wait_for_window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^Quilo$' 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The screen's pixel at x, y as r,g,b.
pixel_at() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
