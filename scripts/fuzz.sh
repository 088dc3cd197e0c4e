#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/<name>_fuzz.cpp) in build-fuzz, replays every
# committed corpus, then fuzzes each target from a fixed seed for the fixed number
# of inputs its "// fuzz-runs: N" line asks for, so every run finds the same
# things. Inputs found on the way go to a scratch folder, never into fuzz/corpus;
# a crashing input is kept in build-fuzz/artifacts/<name>/.
#   scripts/fuzz.sh [name...]    (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILO_FUZZ=ON -DQUILO_TESTS=OFF -DQUILO_BENCH=OFF -DQUILO_WERROR="${QUILO_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target quilo_fuzz

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    names+=("$(basename "$source" _fuzz.cpp)")
  done
fi

# A fixed seed repeats a run only with the same memory addresses (comparisons of
# pointers steer the mutations) and without re-reading the corpus on a timer.
fixed=()
setarch "$(uname -m)" -R true 2>/dev/null && fixed=(setarch "$(uname -m)" -R)

# Found inputs and the config target's files churn on every run: keep them in memory.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
work="$(mktemp -d "$shm/quilo-fuzz-XXXXXX")"
trap 'rm -rf "$work"' EXIT

for name in "${names[@]}"; do
  source="fuzz/${name}_fuzz.cpp"
  exe="build-fuzz/fuzz/${name}_fuzz"
  corpus="fuzz/corpus/$name"
  artifacts="build-fuzz/artifacts/$name"
  runs="$(sed -n 's|^// fuzz-runs: \([0-9][0-9]*\)$|\1|p' "$source")"
  [ -n "$runs" ] || { echo "$source has no '// fuzz-runs: N' line" >&2; exit 1; }
  seeds=("$corpus"/*)
  [ -e "${seeds[0]}" ] || { echo "$corpus holds no seed" >&2; exit 1; }
  mkdir -p "$artifacts" "$work/$name"
  log="$work/$name.log"

  if ! "$exe" -artifact_prefix="$artifacts/" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$name: a committed corpus file fails (see 'Running:' above)" >&2
    exit 1
  fi
  if ! nice -n 19 "${fixed[@]}" "$exe" -seed=1 -runs="$runs" -reload=0 -timeout=25 \
         -artifact_prefix="$artifacts/" "$work/$name" "$corpus" >"$log" 2>&1; then
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$log" | tail -n 60
    echo "$name: fuzzing failed; reproduce with $exe $artifacts/<file>" >&2
    exit 1
  fi
  done_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
  echo "fuzz $name: ${#seeds[@]} corpus files replayed; $runs runs from seed 1: ${done_line#*DONE }"
done
