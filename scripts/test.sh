#!/usr/bin/env bash
# Builds Quilo with its tests and runs every one of them: once on a normal
# build (end-to-end tests included), once more with the address and
# undefined-behaviour sanitizers; then a short, fixed-seed fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"
# Each phase says how long it took, so the whole run's budget can be read off CI.
phase() { echo "== $1 done at $((SECONDS / 60))m$((SECONDS % 60))s"; }

# The engine the game tests run on, unpacked into build/libretro (none without
# a network: those tests then skip, or fail with QUILO_REQUIRE_ENGINE=1, as CI
# sets it); the sanitizer build uses the same one.
core="$(scripts/fetch-core.sh build)" || { [ "${QUILO_REQUIRE_ENGINE:-}" != 1 ] || exit 1; core=""; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILO_WERROR=ON ${core:+-DQUILO_TEST_CORE="$core"} >/dev/null
cmake --build build -j"$jobs"
phase "build"
ctest --test-dir build --output-on-failure -j"$jobs"
phase "tests"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILO_SANITIZE=ON -DQUILO_WERROR=ON \
  ${core:+-DQUILO_TEST_CORE="$core"} >/dev/null
cmake --build build-sanitize -j"$jobs" --target quilo_logic_tests quilo_widget_tests crash_safety
phase "sanitizer build"
ctest --test-dir build-sanitize -E '^e2e_' --output-on-failure -j"$jobs"
phase "sanitizer tests"

QUILO_WERROR=ON scripts/fuzz.sh
phase "fuzzing"
