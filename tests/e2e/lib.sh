# Shared steps of the end-to-end tests: a fresh folder with the executable,
# a real X server, and helpers to find and look at the window.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the test body read from standard input in a real X server, in an
# empty folder holding a copy of the executable given as $1.
run_under_xvfb() {
  E2E_WORK="$(mktemp -d)"
  trap 'rm -rf "$E2E_WORK"' EXIT
  cp "$1" "$E2E_WORK/quilo"
  cd "$E2E_WORK"
  E2E_LIB="${BASH_SOURCE[0]}" xvfb-run -a -s "-screen 0 1024x768x24" \
    bash -c 'set -euo pipefail; source "$E2E_LIB"; eval "$1"' _ "$(cat)"
}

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

# Waits up to 5 s for the process to end.
wait_for_exit() {
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill "$1"
  return 1
}

# The screen's pixel at x, y as r,g,b.
pixel_at() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}

# Saves a screenshot when QUILO_E2E_SHOTS names a folder.
shot() {
  if [ -n "${QUILO_E2E_SHOTS:-}" ]; then import -window root "$QUILO_E2E_SHOTS/$1.png"; fi
}
