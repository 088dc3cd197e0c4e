#!/usr/bin/env bash
# Builds Quilo with its tests and runs every one of them: once on a normal
# build (end-to-end tests included), once more with the address and
# undefined-behaviour sanitizers; then a short, fixed-seed fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILO_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target quilo_logic_tests quilo_widget_tests crash_safety
ctest --test-dir build-sanitize -E '^e2e_' --output-on-failure -j"$jobs"

scripts/fuzz.sh
