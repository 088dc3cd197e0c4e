# Shared steps of the end-to-end tests: a fresh folder with the executable,
# a real X server, and helpers to find and look at the window. Every step
# waits for what it expects to see, up to a deadline, never for a set time.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Seconds a wait may take before the test fails; generous, as builds may
# share the machine.
E2E_DEADLINE="${E2E_DEADLINE:-30}"

# Runs the test body read from standard input in a real X server, in an
# empty folder holding a copy of the executable given as $1. The server
# picks a free display itself and names it once it takes connections, so
# tests running side by side never share or wait for one; it does not reset
# when its last client leaves, which would turn away the next program started.
run_under_xvfb() {
  local lib
  lib="$(realpath "${BASH_SOURCE[0]}")"
  E2E_WORK="$(mktemp -d)"
  Xvfb -displayfd 3 -noreset -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp 3>"$E2E_WORK/display" 2>"$E2E_WORK/xvfb.log" &
  E2E_XVFB=$!
  trap e2e_clean_up EXIT
  wait_until display_named || fail "no X server: $(cat "$E2E_WORK/xvfb.log")"
  mkdir "$E2E_WORK/app"
  cp "$1" "$E2E_WORK/app/quilo"
  cd "$E2E_WORK/app"
  DISPLAY=":$(cat "$E2E_WORK/display")" E2E_LIB="$lib" E2E_DEADLINE="$E2E_DEADLINE" \
    bash -c 'set -euo pipefail; source "$E2E_LIB"; eval "$1"' _ "$(cat)"
}

# Ends the X server and removes the folder; on a failure, says whether the
# server had ended by itself and what it logged.
e2e_clean_up() {
  local status=$? server=0
  if ended "$E2E_XVFB"; then
    wait "$E2E_XVFB" || server=$?
    [ "$status" -eq 0 ] || echo "the X server had ended with status $server: $(tail -n5 "$E2E_WORK/xvfb.log")" >&2
  else
    stop "$E2E_XVFB"
  fi
  rm -rf "$E2E_WORK"
}

# The server has written its display number, or has ended.
display_named() {
  ended "$E2E_XVFB" && fail "X server ended: $(cat "$E2E_WORK/xvfb.log")"
  [[ "$(cat "$E2E_WORK/display" 2>/dev/null)" == *[0-9] ]]
}

# Runs the command given until it succeeds; fails once the deadline has passed.
wait_until() {
  local end=$((SECONDS + E2E_DEADLINE))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.02
  done
}
# The same for a condition given as text.
until_true() { wait_until eval "$1"; }

# The visible main window of process $1, if it has one.
window_of() { xdotool search --all --pid "$1" --onlyvisible --name '^Quilo$' 2>/dev/null | head -n1 || true; }
has_window() { [ -n "$(window_of "$1")" ]; }

window_or_end() { has_window "$1" || ended "$1"; }

# Waits for the main window of process $1 and prints its id; fails at once
# when the process ends first.
wait_for_window() {
  wait_until window_or_end "$1" && has_window "$1" || return 1
  window_of "$1"
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits for process $1 to end; ends it when it does not.
wait_for_exit() {
  wait_until ended "$1" && return 0
  kill "$1"
  return 1
}

# Ends process $1 and waits until it is gone.
stop() {
  kill "$1"
  wait "$1" 2>/dev/null || true
}

# A window's place and size as x,y,width,height.
geometry_of() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X,$Y,$WIDTH,$HEIGHT"
}
geometry_is() { [ "$(geometry_of "$1")" = "$2" ]; }

# The screen's pixel at x, y as r,g,b.
pixel_at() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
pixel_is() { [ "$(pixel_at "$1" "$2")" = "$3" ]; }

# The screen's pixels in a rectangle (x, y, width, height), one a line, as
# ImageMagick's text format gives them.
rect_pixels() { import -window root -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null; }
# How many pixels of the colour r,g,b given fifth lie in that rectangle.
count_colour() { rect_pixels "$@" | grep -c "($5)" || true; }

# The pointer's place as x,y.
pointer() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  echo "$X,$Y"
}
pointer_is() { [ "$(pointer)" = "$1" ]; }

focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ]; }

# Presses the left button at x, y on window $3 and waits until the program
# has taken the press: the keyboard focus is put on the root first, and the
# toolkit gives it back to the window it handles a press on.
press_on() {
  xdotool mousemove "$1" "$2"
  xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id/ {print $4}')"
  xdotool mousedown 1
  wait_until focused_is "$3"
}

# Saves a screenshot when QUILO_E2E_SHOTS names a folder.
shot() {
  if [ -n "${QUILO_E2E_SHOTS:-}" ]; then import -window root "$QUILO_E2E_SHOTS/$1.png"; fi
}

# The CPU time process $1 has used so far, in milliseconds.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat"; }
# Notes the CPU time of process $1 and the time of day; cpu_calm $1 then
# fails when the process has used half a core or more since, over whatever
# the steps in between took (two clock ticks spare). A busy loop uses a
# whole one.
cpu_mark() { CPU_MARK_USED=$(cpu_ms "$1"); CPU_MARK_AT=${EPOCHREALTIME/./}; }
cpu_calm() {
  local used wall
  used=$(($(cpu_ms "$1") - CPU_MARK_USED))
  wall=$(((${EPOCHREALTIME/./} - CPU_MARK_AT) / 1000))
  [ "$used" -le $((wall / 2 + 20)) ] || { echo "process $1 used $used ms of CPU in $wall ms" >&2; return 1; }
}

# Root reads and writes past every permission bit: as root, start_as_user
# starts a command in the background as the unprivileged user nobody (its
# process id in USER_PID) and give_to_user hands that user files; as anybody
# else both act as that user.
start_as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@" &
  else
    "$@" &
  fi
  USER_PID=$!
}
give_to_user() { [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$@"; }

# The message line, from 216, 16 in the main window at 298, 305 to the
# window's right edge: its pixels as text, a checksum of them, and whether
# it shows a text (red) other than the one of the checksum given.
message_pixels() { import -window root -crop 377x14+514+321 +repage -depth 8 txt:- 2>/dev/null; }
message_sum() { message_pixels | md5sum; }
new_message_since() {
  local pixels
  pixels=$(message_pixels)
  [ "$(md5sum <<<"$pixels")" != "$1" ] &&
    [ "$(grep -cE '\((1[0-9][0-9]|2[0-9][0-9]),0,0\)' <<<"$pixels" || true)" -gt 20 ]
}
# Runs the command given and waits until the message line shows a new text.
posts() {
  local before
  before=$(message_sum)
  "$@"
  wait_until new_message_since "$before"
}
# Types a key into window $1 until the message line shows a new text: the
# toolkit takes the focus a moment after the X server gives it, and a key
# typed in between is not Quilo's.
key_posts() {
  local before
  before=$(message_sum)
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  typed() { xdotool key "$1"; E2E_DEADLINE=2 wait_until new_message_since "$2"; }
  wait_until typed "$2" "$before"
}

# A menu row is lit when the blue bar shows around the point.
row_lit() {
  [ "$(import -window root -crop "40x5+$(($1 - 20))+$(($2 - 2))" +repage -depth 8 txt:- 2>/dev/null |
       grep -c '(0,0,255)' || true)" -gt 0 ]
}
# Opens the menu whose caption starts at screen x $1 (the window at 298,
# 305: File 306, Emulation 334, View 392) by hovering until its first row
# lights up, walks the rows given as x y pairs, each lit before the next,
# and clicks the last.
menu_choose() {
  local caption=$1
  shift
  hover_caption() { xdotool mousemove "$1" 325 mousemove $(($1 + 2)) 326; E2E_DEADLINE=1 wait_until row_lit $(($1 + 34)) 347; }
  wait_until hover_caption "$caption" || return 1
  while [ $# -gt 0 ]; do
    xdotool mousemove "$1" "$2"
    wait_until row_lit "$1" "$2" || return 1
    shift 2
  done
  xdotool click 1
}

# File > Load Rom, open the first file the browser lists (its row at 360, 583,
# Open File at 349, 681), then Esc until the menu captions are back: the ROM
# runs and is paused. $1 is the main window, at its start-up place.
run_first_rom_then_pause() {
  menu_choose 306 340 347 || fail "File menu did not open"
  wait_until eval '! pixel_is 405 681 0,0,0' || fail "no ROM browser"
  posts xdotool mousemove 360 583 click 1 mousemove 349 681 click 1 || fail "the ROM did not open"
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  wait_until paused_by_esc || fail "Esc did not pause"
}
captions_shown() {
  [ "$(import -window root -crop 20x12+302+321 +repage -depth 8 txt:- 2>/dev/null | grep -cE '\(0,1[0-9][0-9],0\)' || true)" -gt 5 ]
}
paused_by_esc() { xdotool key Escape; E2E_DEADLINE=2 wait_until captions_shown; }

# The engine and the test game, from the build folder $1 unless given in
# QUILO_TEST_CORE and QUILO_PLAY_TEST_ROM, exported as absolute paths. Exits
# 77 (skipped) without one of them; fails without the engine when
# QUILO_REQUIRE_ENGINE=1.
need_engine_and_game() {
  export QUILO_TEST_CORE="${QUILO_TEST_CORE:-$1/libretro/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so}"
  export QUILO_PLAY_TEST_ROM="${QUILO_PLAY_TEST_ROM:-$1/tests/fixtures/play_test.nes}"
  if [ ! -f "$QUILO_TEST_CORE" ]; then
    [ "${QUILO_REQUIRE_ENGINE:-}" != 1 ] || fail "no engine at $QUILO_TEST_CORE, and QUILO_REQUIRE_ENGINE=1"
    echo "no engine at $QUILO_TEST_CORE (scripts/fetch-core.sh)"
    exit 77
  fi
  [ -f "$QUILO_PLAY_TEST_ROM" ] || { echo "no test game at $QUILO_PLAY_TEST_ROM"; exit 77; }
  QUILO_TEST_CORE="$(realpath "$QUILO_TEST_CORE")"
  QUILO_PLAY_TEST_ROM="$(realpath "$QUILO_PLAY_TEST_ROM")"
}
