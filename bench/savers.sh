#!/usr/bin/env bash
# Saver and pointer figures of the real main window under Xvfb
# (bench/saver_bench.cpp): CPU of the process over a stretch after 2 s of
# settling, median of 3 runs, for a paused ROM with 20 and 1,000 chickens,
# 20 chickens at 1024 x 768, and the pointer on with no ROM and the mouse
# still; then resident memory of a paused flock after 1 minute and later.
#   cmake -S . -B build -DQUILO_BENCH=ON && cmake --build build --target saver_bench
#   bench/savers.sh [build dir] [cpu seconds] [memory minutes]
set -euo pipefail
build="$(realpath "${1:-build}")"
export QUILO_SAVER_BENCH="$build/bench/saver_bench" SECONDS_CPU="${2:-30}" MINUTES_MEM="${3:-10}"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  hz=$(getconf CLK_TCK)
  cpu() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  rss() { awk "/^VmRSS/ {print \$2}" /proc/$pid/status; }
  start() {
    "$QUILO_SAVER_BENCH" >/dev/null 2>&1 & pid=$!
    for _ in $(seq 100); do
      win=$(xdotool search --onlyvisible --name "^Quilo$" 2>/dev/null | head -n1 || true)
      [ -n "$win" ] && break; sleep 0.1
    done
    xdotool windowfocus --sync "$win"
    xdotool mousemove --window "$win" 200 200
    if [ -z "${QUILO_NO_ROM:-}" ]; then sleep 2.5; xdotool key Escape; fi
    sleep 2
  }
  one() {
    start
    c1=$(cpu); sleep "$SECONDS_CPU"; c2=$(cpu)
    kill $pid; wait $pid 2>/dev/null || true
    awk "BEGIN {printf \"%.2f\n\", ($c2 - $c1) * 100 / $hz / $SECONDS_CPU}"
  }
  median3() { for _ in 1 2 3; do one; done | sort -n | awk "{a[NR]=\$1} END {print a[2] \"% (min \" a[1] \", max \" a[3] \")\"}"; }

  export QUILO_GUIOPTIONS="0,1,20,0,5,5,128,128,128"
  echo "paused, 20 chickens, 593 x 454: $(median3)"
  export QUILO_GUIOPTIONS="0,1,1000,0,5,5,128,128,128"
  echo "paused, 1000 chickens, 593 x 454: $(median3)"
  export QUILO_GUIOPTIONS="0,1,20,0,5,5,128,128,128" QUILO_SIZE=1024x768
  echo "paused, 20 chickens, 1024 x 768: $(median3)"
  unset QUILO_SIZE
  export QUILO_GUIOPTIONS="1,0,20,0,5,5,128,128,128" QUILO_NO_ROM=1
  echo "pointer on, no ROM, mouse still: $(median3)"
  unset QUILO_NO_ROM

  export QUILO_GUIOPTIONS="0,1,20,0,5,5,128,128,128"
  start
  sleep 58; r1=$(rss)
  sleep $(( (MINUTES_MEM - 1) * 60 )); r2=$(rss)
  echo "resident memory, 20 chickens paused: ${r1} kB after 1 min, ${r2} kB after ${MINUTES_MEM} min"
  kill $pid; wait $pid 2>/dev/null || true
  export QUILO_GUIOPTIONS="0,1,99999999,0,5,5,128,128,128"
  start
  sleep 10
  echo "resident memory with 99999999 stored: $(rss) kB"
  kill $pid; wait $pid 2>/dev/null || true
'
