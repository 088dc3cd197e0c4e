#!/usr/bin/env bash
# Idle costs of the real program (the executable itself, no bench build),
# driven as a user drives it, under Xvfb at 1024 x 768 x 24:
#  - CPU while idle with no ROM, border animating: a first start (the
#    Information window open) and a later one (no tool window);
#  - CPU while paused with 20 chickens: a ROM opened through File > Load Rom
#    and the ROM browser, then Esc;
#  - Organize by mapper over 10,000 files in the ROM browser, click to the
#    organised list, against the bare open / read 8 bytes / close loop in the
#    same run (bench/organise.c).
# CPU is the process's time on a CPU over a stretch of seconds after
# settling (every thread, from /proc/PID/task/*/schedstat), median of runs;
# it does not depend on how busy the machine is, wall times do.
#   bench/idle.sh [path/to/quilo] [cpu seconds] [runs]
# IDLE_PHASES (default "first later paused organise") picks some of them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="$(realpath "${1:-build/quilo}")"
export IDLE_SECONDS="${2:-30}" IDLE_RUNS="${3:-3}" IDLE_SETTLE="${IDLE_SETTLE:-5}"
export IDLE_PHASES="${IDLE_PHASES:-first later paused organise}"
tools="$(mktemp -d)"
trap 'rm -rf "$tools"' EXIT
cc -O2 -o "$tools/organise" "$here/organise.c" -lX11 -l:libXtst.so.6
export ORGANISE="$tools/organise"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
source "$here/../tests/e2e/lib.sh"
(E2E_DEADLINE=60 run_under_xvfb "$exe" <<'EOS'
exe="$PWD/quilo"
base="$(dirname "$PWD")" # removed with the rest at the end
cpu_ns() { cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
# Percent of a core process $1 uses over IDLE_SECONDS.
cpu_percent() {
  local c1 c2
  c1=$(cpu_ns "$1"); sleep "$IDLE_SECONDS"; c2=$(cpu_ns "$1")
  awk "BEGIN {printf \"%.3f\n\", ($c2 - $c1) / 1e7 / $IDLE_SECONDS}"
}
median() { sort -n | awk '{a[NR] = $1} END {printf "%.2f%% (min %.2f, max %.2f, %d runs)\n", a[int((NR + 1) / 2)], a[1], a[NR], NR}'; }
# A fresh folder with the executable and the Quilo.ini lines given.
fresh() {
  cd "$(mktemp -d -p "$base")"
  cp "$exe" quilo
  for line in "$@"; do printf '%s\r\n' "$line" >> Quilo.ini; done
}
start() { ./quilo 2>/dev/null & pid=$!; win=$(wait_for_window $pid) || fail "no window"; }

idle_first() { fresh; start; sleep "$IDLE_SETTLE"; cpu_percent $pid; stop $pid; }
phase() { [[ " $IDLE_PHASES " == *" $1 "* ]]; }
! phase first || echo "idle, no ROM, first start (Information window open): $(for _ in $(seq "$IDLE_RUNS"); do idle_first; done | median)"
idle_later() { fresh "GuiOptions=0,1,20,0,5,5,128,128,128"; start; sleep "$IDLE_SETTLE"; cpu_percent $pid; stop $pid; }
! phase later || echo "idle, no ROM, later start (no tool window): $(for _ in $(seq "$IDLE_RUNS"); do idle_later; done | median)"

paused() {
  fresh "GuiOptions=0,1,20,0,5,5,128,128,128"
  mkdir Roms
  { printf 'NES\x1a\x02\x01\x00\x00'; head -c 40000 /dev/zero; } > Roms/Game.nes
  start
  run_first_rom_then_pause "$win"
  sleep "$IDLE_SETTLE"
  cpu_percent $pid
  stop $pid
}
! phase paused || echo "paused, 20 chickens: $(for _ in $(seq "$IDLE_RUNS"); do paused; done | median)"

phase organise || exit 0
fresh "GuiOptions=0,1,20,0,5,5,128,128,128"
mkdir Roms
python3 - <<'EOF'
for i in range(10000):
    mapper = (i * 7) % 16
    with open(f"Roms/Game {i:05d} (mapper {mapper}).v1.nes", "wb") as f:
        f.write(b"NES\x1a\x02\x01" + bytes([mapper << 4 | (i & 1), 0]) + bytes(1016))
EOF
start
menu_choose 306 340 347 || fail "File menu did not open"
wait_until eval '! pixel_is 405 681 0,0,0' || fail "no ROM browser"
sleep "$IDLE_SETTLE"
"$ORGANISE" $pid "$PWD/Roms" 5
stop $pid
EOS
)
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
