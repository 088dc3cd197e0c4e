#!/usr/bin/env bash
# Running-mode figures of the real main window under Xvfb, with a ROM
# running (bench/run_bench.cpp): CPU over a stretch with no input and the
# slot bar hidden, passes per second with and without the pointer moving,
# key press to lit button read back from the X server, and how long the Esc
# guard lasts.
#   cmake -S . -B build -DQUILO_BENCH=ON && cmake --build build --target run_bench
#   bench/running.sh [build dir] [cpu seconds] [presses]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(realpath "${1:-build}")"
export QUILO_BENCH_SECONDS="${2:-30}" QUILO_BENCH_PRESSES="${3:-208}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/xinput" "$here/xinput.c" -lX11 -l:libXtst.so.6
export QUILO_RUN_BENCH="$build/bench/run_bench" QUILO_XINPUT="$work/xinput" QUILO_OUT="$work/out"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  hz=$(getconf CLK_TCK)
  cpu() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  # Median of the "passes" lines from line $1 on.
  passes_median() { tail -n +"$1" "$QUILO_OUT" | awk "/^passes/ {print \$2}" | sort -n |
                    awk "{a[NR] = \$1} END {print a[int((NR + 1) / 2)] \" (min \" a[1] \", max \" a[NR] \", \" NR \" s)\"}"; }
  "$QUILO_RUN_BENCH" > "$QUILO_OUT" 2>"$QUILO_OUT.err" & pid=$!
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name "^Quilo$" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break; sleep 0.1
  done
  xdotool windowfocus --sync "$win"
  sleep 3
  grep -q "^passes" "$QUILO_OUT" || { echo "the ROM is not running"; cat "$QUILO_OUT.err"; exit 1; }

  from=$(( $(wc -l < "$QUILO_OUT") + 1 ))
  c1=$(cpu); sleep "$QUILO_BENCH_SECONDS"; c2=$(cpu)
  echo "CPU while running, no input, over $QUILO_BENCH_SECONDS s: $(awk "BEGIN {printf \"%.2f\", ($c2 - $c1) * 100 / $hz / $QUILO_BENCH_SECONDS}")% of a core"
  echo "passes per second, no input: median $(passes_median $from)"

  from=$(( $(wc -l < "$QUILO_OUT") + 1 ))
  "$QUILO_XINPUT" move 10
  echo "passes per second, pointer moving: median $(passes_median $from)"

  "$QUILO_XINPUT" keys "$QUILO_BENCH_PRESSES"

  # Esc held: each run lasts the guard, pauses, and resumes half a second later.
  from=$(( $(wc -l < "$QUILO_OUT") + 1 ))
  xdotool keydown Escape; sleep 6; xdotool keyup Escape
  sleep 1
  # The first line ends the run that was going on when Esc went down.
  echo "Esc guard, runs with Esc held throughout:"
  tail -n +"$from" "$QUILO_OUT" | grep "^run" | sed 1d | sed "s/^/  /"
  kill $pid
'
