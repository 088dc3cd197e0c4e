#!/usr/bin/env bash
# Crash safety for the record: tests/crash/crash_safety kills a writer of
# Quilo.ini, patch files and state files <kills> times, once in a folder on
# disk (where fsync really waits for the disk) and once on /dev/shm (where
# writes are short). Prints each run's summary line (with its wall time) and
# the load average before and after.
#   cmake --build build --target crash_safety
#   bench/crash.sh [build dir] [kills] [seed] [disk folder]
set -euo pipefail
exe="$(realpath "${1:-build}")/tests/crash_safety"
kills="${2:-1000}"
seed="${3:-1}"
disk="${4:-${TMPDIR:-/tmp}}"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for dir in "$disk" /dev/shm; do
  "$exe" --kills "$kills" --seed "$seed" --dir "$dir"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
