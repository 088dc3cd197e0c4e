#!/usr/bin/env bash
# Resident memory over many openings and closings of every tool window: the
# real main window in a real X server, each window opened by its command and
# closed by its close image, after a warm-up.
#   bench/windows.sh [build folder] [cycles] [warm-up cycles] [window name]
# Needs a build configured with -DQUILO_BENCH=ON.
set -euo pipefail
build="$(realpath "${1:-build}")"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/window_bench" "${2:-1000}" "${3:-50}" ${4:+"$4"}
