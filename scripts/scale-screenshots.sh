#!/usr/bin/env bash
# Takes the main window, its File menu open and the ROM browser at 1x and on
# a screen scaled by 2, each cropped to the window, into docs/screenshots/scale/.
# The 2x pictures are the 1x ones magnified, texts included.
#   scripts/scale-screenshots.sh path/to/quilo
# Every step waits for what it expects to see, up to a deadline.
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$(realpath "${1:-build/quilo}")"
export QUILO_SHOTS="$PWD/docs/screenshots/scale"
mkdir -p "$QUILO_SHOTS"
source tests/e2e/lib.sh
E2E_SCREEN=2400x1800x24 run_under_xvfb "$exe" <<'EOS'
rom() { printf "NES\\x1a\\x02\\x01\\x$(printf %02x "$2")\\x00" > "Roms/$1"; head -c 56 /dev/zero >> "Roms/$1"; }
mkdir Roms
rom "Alpha Quest.nes" 0x41
rom "Bravo Racer.nes" 0x10
rom "Charlie Golf.nes" 0x01

# The window as it is on the screen, as a small PNG.
window_shot() {
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage png:- |
    convert png:- -strip -dither None -colors 256 -define png:compression-level=9 "PNG8:$QUILO_SHOTS/$1-${s}x.png"
}
# Points are given in the window's 96-dpi pixels.
at() { pixel_at $((X + $1 * s)) $((Y + $2 * s)); }
is() { [ "$(at "$1" "$2")" = "$3" ]; }
is_not() { ! is "$@"; }
count_lit() { rect_pixels $((X + $1 * s)) $((Y + $2 * s)) $(($3 * s)) $(($4 * s)) | grep -v '^#' | grep -vc '(0,0,0)' || true; }
more_than() { local n=$1; shift; [ "$("$@")" -gt "$n" ]; }
lit() { is 42 44 0,0,255; }
open_menu() {
  xdotool mousemove $((X + 10 * s)) $((Y + 20 * s)) mousemove $((X + 12 * s)) $((Y + 21 * s))
  E2E_DEADLINE=1 wait_until lit
}

for s in 1 2; do
  rm -f Quilo.ini
  QT_SCALE_FACTOR=$s ./quilo & pid=$!
  win=$(wait_for_window $pid) || fail "no window at ${s}x"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # The first start opens the information window; its close image is at its top right.
  wait_until is_not 302 116 0,0,0 || fail "no information window at ${s}x"
  xdotool mousemove $((X + 469 * s)) $((Y + 121 * s)) click 1
  wait_until is 302 116 0,0,0 || fail "the information window did not close at ${s}x"
  wait_until more_than $((1000 * s * s)) count_lit 100 190 400 100 || fail "no logo at ${s}x"
  window_shot main-window

  wait_until open_menu || fail "File menu did not open at ${s}x"
  window_shot file-menu

  xdotool mousemove $((X + 42 * s)) $((Y + 44 * s)) click 1
  wait_until is_not 82 364 0,0,0 || fail "no ROM browser at ${s}x"
  xdotool mousemove $((X + 107 * s)) $((Y + 376 * s)) click 1
  wait_until more_than $((100 * s * s)) count_lit 223 104 150 13 || fail "nothing organised at ${s}x"
  xdotool mousemove $((X + WIDTH)) $((Y + HEIGHT))
  window_shot rom-browser
  stop $pid
done
EOS
echo "screenshots in $QUILO_SHOTS"
