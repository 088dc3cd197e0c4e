#!/usr/bin/env bash
# Start-up with an oversized Quilo.ini: time from process start to the main
# window mapped, and the peak resident memory at that moment, against a first
# start in an empty folder. The file is <megabytes> of blank lines (LF only,
# the most lines per byte). Two starts per run: the first repairs the file (it
# appends the missing keys behind the blank lines, rewriting it whole), the
# second only reads it, finding every key at its end.
#   bench/bigini.sh [path/to/quilo] [megabytes] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="$(realpath "${1:-build/quilo}")"
megabytes="${2:-50}"
runs="${3:-3}"
waitmap="$(mktemp)"
trap 'rm -f "$waitmap"' EXIT
cc -O2 -o "$waitmap" "$here/waitmap.c" -lX11
export QUILO_BENCH_EXE="$exe" QUILO_BENCH_MB="$megabytes" QUILO_BENCH_RUNS="$runs" QUILO_WAITMAP="$waitmap"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  # Starts the copy in the current folder; prints "<ms to map> <peak kB>".
  start() {
    read -r pid ms < <("$QUILO_WAITMAP" ./quilo 2>/dev/null)
    hwm=$(awk "/VmHWM/ {print \$2}" /proc/$pid/status)
    kill "$pid"; while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    echo "$ms $hwm"
  }
  for i in $(seq "$QUILO_BENCH_RUNS"); do
    dir=$(mktemp -d); cp "$QUILO_BENCH_EXE" "$dir/quilo"; cd "$dir"
    read -r base_ms base_kb < <(start)
    rm -rf Quilo.ini Roms Saves Patches Multimedia
    head -c $((QUILO_BENCH_MB * 1024 * 1024)) /dev/zero | tr "\0" "\n" > Quilo.ini
    sync Quilo.ini
    read -r repair_ms repair_kb < <(start)
    read -r read_ms read_kb < <(start)
    size=$(stat -c %s Quilo.ini)
    lines=$(grep -c = Quilo.ini || true)
    echo "run $i: empty folder ${base_ms} ms, peak $((base_kb / 1024)) MB;" \
         "${QUILO_BENCH_MB} MB of blank lines: repairing start ${repair_ms} ms, peak $((repair_kb / 1024)) MB" \
         "($(printf %+d $(( repair_kb - base_kb ))) kB), reading start ${read_ms} ms, peak $((read_kb / 1024)) MB" \
         "($(printf %+d $(( read_kb - base_kb ))) kB); file afterwards ${size} bytes, ${lines} key lines"
    cd /; rm -rf "$dir"
  done
'
