#!/usr/bin/env bash
# Takes the README's screenshots from the real program in a real X server
# and writes them to docs/screenshots/, cropped to the main window.
#   scripts/screenshots.sh               build quilo in build/ first
#   scripts/screenshots.sh path/to/quilo use that executable
# Every step waits for what it expects to see, up to a deadline.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  exe="$(realpath "$1")"
else
  scripts/deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target quilo
  exe="$PWD/build/quilo"
fi
export QUILO_SHOTS="$PWD/docs/screenshots"
mkdir -p "$QUILO_SHOTS"
source tests/e2e/lib.sh
run_under_xvfb "$exe" <<'EOS'
# An iNES header with the given control byte, then a little body.
rom() { printf "NES\\x1a\\x02\\x01\\x$(printf %02x "$2")\\x00" > "Roms/$1"; head -c 56 /dev/zero >> "Roms/$1"; }
mkdir Roms
rom "Alpha Quest.nes" 0x41
rom "Bravo Racer.nes" 0x10
rom "Charlie Golf.nes" 0x01
rom "Delta Force.nes" 0x11
rom "Echo Island.nes" 0x20

# The main window as it is on the screen, as a small PNG.
window_shot() {
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage png:- |
    convert png:- -strip -dither None -colors 256 -define png:compression-level=9 "PNG8:$QUILO_SHOTS/$1.png"
}
# Pixels in a rectangle of the window (x, y, width, height): of a colour, or not black.
window_colour() { count_colour $((X + $1)) $((Y + $2)) "$3" "$4" "$5"; }
count_lit() { rect_pixels $((X + $1)) $((Y + $2)) "$3" "$4" | grep -v '^#' | grep -vc '(0,0,0)' || true; }
# In window coordinates.
at() { pixel_at $((X + $1)) $((Y + $2)); }
is() { [ "$(at "$1" "$2")" = "$3" ]; }
is_not() { ! is "$@"; }
more_than() { local n=$1; shift; [ "$("$@")" -gt "$n" ]; }
# A menu row is lit when its blue bar shows around the point.
lit() {
  [ "$(import -window root -crop "40x5+$((X + $1 - 20))+$((Y + $2 - 2))" +repage -depth 8 txt:- 2>/dev/null |
       grep -c '(0,0,255)' || true)" -gt 0 ]
}
# Hovers a menu caption (at x $1) until the first row of its menu (at x $2) lights up.
open_menu() {
  xdotool mousemove $((X + $1)) $((Y + 20)) mousemove $((X + $1 + 2)) $((Y + 21))
  E2E_DEADLINE=1 wait_until lit "$2" 44
}
# The screen area below the header, where nothing is open: black.
click_surface() { xdotool mousemove $((X + 400)) $((Y + 420)) click 1; }

./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$win")"

# The first start opens the information window; its close image is at its top right.
wait_until is_not 302 116 0,0,0 || fail "no information window at the first start"
xdotool mousemove $((X + 469)) $((Y + 121)) click 1
wait_until is 302 116 0,0,0 || fail "the information window did not close"
# The header's separator line is green and the logo is drawn.
wait_until is 300 32 0,192,0 || fail "no header"
wait_until more_than 1000 count_lit 100 190 400 100 || fail "no logo"
window_shot main-window

wait_until open_menu 10 42 || fail "File menu did not open"
window_shot file-menu
click_surface
wait_until is 42 44 0,0,0 || fail "File menu did not close"

# Settings > Input > Player 1: Input is the first row, Player 1 the first row beside it.
open_player1() {
  open_menu 138 162 || return 1
  xdotool mousemove $((X + 162)) $((Y + 44)) mousemove $((X + 257)) $((Y + 44))
  E2E_DEADLINE=1 wait_until lit 257 44
}
wait_until open_player1 || fail "Player 1 row not lit"
xdotool click 1
# The dialog lies at 80, 96: its top strip shows; OK is at 208, 40 in it.
wait_until more_than 900 count_lit 100 99 400 3 || fail "no Player Controls dialog"
window_shot player-controls
xdotool mousemove $((X + 310)) $((Y + 144)) click 1
wait_until is 300 100 0,0,0 || fail "the Player Controls dialog did not close"

# File > Load Rom (Ctrl+L): the browser lies at 7, 72; Organize at 72, 288 in it.
wait_until open_menu 10 42 || fail "File menu did not open"
xdotool mousemove $((X + 42)) $((Y + 44)) click 1
wait_until is_not 82 364 0,0,0 || fail "no ROM browser"
xdotool mousemove $((X + 107)) $((Y + 376)) click 1
# Organised by mapper: the fifth row of the game names (216, 84 in the browser) is written.
wait_until more_than 100 count_lit 223 156 150 13 || fail "nothing organised"
window_shot rom-browser

# Open the first organised entry: the run hides the title bar and draws two controllers.
xdotool mousemove $((X + 263)) $((Y + 110)) click 1
xdotool mousemove $((X + 51)) $((Y + 376)) click 1
wait_until is 300 5 0,0,0 || fail "not running"
wait_until is_not 15 105 0,0,0 || fail "no controllers"
# Right held for player 1 (the Right arrow) and player 2 (D) inverts the right arm of
# the cross pad, which then differs from the left arm. There is no window manager:
# Quilo gets the input focus from us, and keys are held again until they act.
xdotool windowfocus --sync "$win"
wait_until focused_is "$win" || fail "no focus"
right_lit() { [ "$(at 60 $((105 + $1)))" != "$(at 15 $((105 + $1)))" ]; }
hold_right() {
  xdotool keyup Right d keydown Right d
  E2E_DEADLINE=2 wait_until right_lit 0 && E2E_DEADLINE=2 wait_until right_lit 150
}
wait_until hold_right || fail "the Right buttons did not light"
window_shot running
xdotool keyup Right d
wait_until eval '! right_lit 0' || fail "the Right button stays lit"

# Esc pauses (after the first half second of the run): the title bar comes back and
# the chickens walk over the last picture.
paused() { xdotool key Escape; E2E_DEADLINE=1 wait_until is_not 300 5 0,0,0; }
wait_until paused || fail "Esc did not pause"
wait_until more_than 300 window_colour 110 40 480 410 255,255,255 || fail "no chickens"
window_shot paused

# Ctrl+I: the ROM information window, its names in green at the left.
informed() { xdotool key ctrl+i; E2E_DEADLINE=2 wait_until more_than 100 window_colour 20 75 100 240 0,192,0; }
wait_until informed || fail "Ctrl+I opened no ROM information"
window_shot rom-information
kill $pid
EOS
echo "screenshots in $QUILO_SHOTS"
