#!/usr/bin/env bash
# Real-play figures of the real main window under Xvfb, playing the test game
# on the cached engine (bench/play_bench.cpp): the engine's own CPU a frame,
# the whole process's CPU over a stretch with no input, the intervals between
# drawn frames, and key press to picture change read back from the X server.
#   scripts/fetch-core.sh build
#   cmake -S . -B build -DQUILO_BENCH=ON && cmake --build build --target play_bench play_test_rom
#   bench/play.sh [build dir] [cpu seconds] [presses]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(realpath "${1:-build}")"
seconds="${2:-30}" presses="${3:-100}"
engine="$(realpath "$build/libretro/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so")"
game="$build/tests/fixtures/play_test.nes"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/xinput" "$here/xinput.c" -lX11 -l:libXtst.so.6
"$build/bench/play_bench" "$engine" "$game" --engine 2>/dev/null
export PLAY_BENCH="$build/bench/play_bench" XINPUT="$work/xinput" OUT="$work/out" ENGINE="$engine" GAME="$game"
export SECONDS_CPU="$seconds" PRESSES="$presses" XDG_DATA_HOME="$work/data"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  hz=$(getconf CLK_TCK)
  cpu() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  "$PLAY_BENCH" "$ENGINE" "$GAME" > "$OUT" 2>"$OUT.err" & pid=$!
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name "^Quilo$" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break; sleep 0.1
  done
  xdotool windowfocus --sync "$win"
  sleep 3
  c1=$(cpu); sleep "$SECONDS_CPU"; c2=$(cpu)
  echo "CPU while playing, no input, over $SECONDS_CPU s: $(awk "BEGIN {printf \"%.2f\", ($c2 - $c1) * 100 / $hz / $SECONDS_CPU}")% of a core"
  grep "^frame intervals" "$OUT" | tail -n 2
  "$XINPUT" game "$PRESSES"
  kill $pid
'
