#!/usr/bin/env bash
# Long fuzzing runs for the record: each named target (default: all) runs from its
# committed corpus plus what earlier long runs found, until 10 million inputs or
# the time limit, whichever comes first, at the lowest priority, WORKERS at a time.
# Prints one table row per target; logs stay in $LONG/<name>.log.
#   bench/fuzzlong.sh [name...]     env: SECONDS_EACH (3600), WORKERS (1)
set -uo pipefail
cd "$(dirname "$0")/.."
limit="${SECONDS_EACH:-3600}"
workers="${WORKERS:-1}"
long="${LONG:-/dev/shm/quilo-fuzz-long}"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do names+=("$(basename "$source" _fuzz.cpp)"); done
fi

one() {
  local name="$1" exe="build-fuzz/fuzz/$1_fuzz" log="$long/$1.log" start end
  mkdir -p "$long/$name" "$long/artifacts/$name"
  start=$(date +%s)
  /usr/bin/time -f '%U %S' -o "$long/$name.cpu" nice -n 19 "$exe" -runs=10000000 \
    -max_total_time="$limit" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$long/artifacts/$name/" "$long/$name" "fuzz/corpus/$name" >"$log" 2>&1
  local rc=$?
  end=$(date +%s)
  local execs cov cpu
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 edges, \2 features, \3 inputs/')
  cpu=$(tail -n 1 "$long/$name.cpu" 2>/dev/null | awk '{printf "%.0f", $1 + $2}')
  local wall=$((end - start))
  printf '| `%s` | %s | %s s | %s | %s s | %s | %s | %s |\n' "$name" "$execs" "$wall" \
    "$(( ${execs:-0} / (wall > 0 ? wall : 1) ))" "$cpu" "$(( ${execs:-0} / (${cpu:-1} > 0 ? ${cpu:-1} : 1) ))" \
    "$cov" "$([ $rc -eq 0 ] && echo none || echo "exit $rc, see $log")"
}

export -f one
export limit long
printf '%s\n' "${names[@]}" | xargs -P "$workers" -I{} bash -c 'one "$@"' _ {}
