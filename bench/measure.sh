#!/usr/bin/env bash
# Measures the running program, not its parts: time from process start to
# the main window mapped on the X server, resident memory when idle, and CPU
# time used per minute while idle with the border animating. Each run starts
# the executable in an empty folder (so each is a first start) under Xvfb.
#   bench/measure.sh [path/to/quilo] [runs] [idle-seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="$(realpath "${1:-build/quilo}")"
runs="${2:-10}"
idle="${3:-60}"
waitmap="$(mktemp)"
trap 'rm -f "$waitmap"' EXIT
cc -O2 -o "$waitmap" "$here/waitmap.c" -lX11
export QUILO_BENCH_EXE="$exe" QUILO_BENCH_RUNS="$runs" QUILO_BENCH_IDLE="$idle" QUILO_WAITMAP="$waitmap"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  hz=$(getconf CLK_TCK)
  times=()
  for i in $(seq "$QUILO_BENCH_RUNS"); do
    dir=$(mktemp -d); cp "$QUILO_BENCH_EXE" "$dir/quilo"; cd "$dir"
    read -r pid ms < <("$QUILO_WAITMAP" ./quilo 2>/dev/null)
    times+=("$ms")
    if [ "$i" -eq "$QUILO_BENCH_RUNS" ]; then
      sleep 5
      rss=$(awk "/VmRSS/ {print \$2}" /proc/$pid/status)
      read -r u1 s1 < <(awk "{print \$14, \$15}" /proc/$pid/stat)
      sleep "$QUILO_BENCH_IDLE"
      read -r u2 s2 < <(awk "{print \$14, \$15}" /proc/$pid/stat)
      cpu_ms=$(( (u2 + s2 - u1 - s1) * 1000 / hz ))
      echo "resident memory idle: $(( rss / 1024 )) MB"
      echo "CPU time while idle: $(( cpu_ms * 60 / QUILO_BENCH_IDLE )) ms per minute ($(awk "BEGIN {printf \"%.2f\", $cpu_ms / 10 / $QUILO_BENCH_IDLE}")% of a core)"
    fi
    kill "$pid"; sleep 0.2
    cd /; rm -rf "$dir"
  done
  sorted=$(printf "%s\n" "${times[@]}" | sort -n)
  echo "start to window mapped, ms over $QUILO_BENCH_RUNS runs: median $(echo "$sorted" | sed -n "$(( (QUILO_BENCH_RUNS + 1) / 2 ))p"), min $(echo "$sorted" | head -n1), max $(echo "$sorted" | tail -n1)"
'
