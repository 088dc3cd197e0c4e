#!/usr/bin/env bash
# Network play through a poor link: two Quilos, each on an X server of its
# own, play the test game through bench/net_relay (60 ms each way, 10 ms
# jitter, 5% of the datagrams lost) while random presses of player 1's keys
# (the arrows, B and A) come on both, a few a second. Prints each side's CPU
# share over the run and its network figures (QUILO_NET_STATS), then the CPU
# share of one Quilo playing alone under the same presses.
#   scripts/fetch-core.sh build
#   cmake -S . -B build -DQUILO_BENCH=ON && cmake --build build --target quilo net_relay play_test_rom
#   bench/netplay.sh [build dir] [seconds, 600] [seconds alone, 120]
# The engine may be given in QUILO_TEST_CORE, as for the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(realpath "${1:-build}")"
seconds="${2:-600}" alone="${3:-120}"
source "$here/../tests/e2e/lib.sh"
source "$here/../tests/e2e/net/lib.sh"
export QUILO_TEST_CORE
QUILO_TEST_CORE="$(realpath "${QUILO_TEST_CORE:-$build/libretro/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so}")"
game="$build/tests/fixtures/play_test.nes"
work="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; kill "${X_PIDS[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
another_x_server D1 && another_x_server D2 || fail "no X servers"
on1() { DISPLAY=$D1 "$@"; }
on2() { DISPLAY=$D2 "$@"; }
port=$(free_port) && relay_port=$(free_port) || fail "no free ports"
[ "$port" != "$relay_port" ] || fail "one port drawn twice"
make_side L "$build/quilo" "$port" "$game"
make_side C "$build/quilo" "$port" "$game"
make_side S "$build/quilo" "$port" "$game"
"$build/bench/net_relay" --listen "$relay_port" --to "$port" --delay 60 --jitter 10 --loss 0.05 >relay.out &
relay=$! pids+=($relay)
wait_until grep -q . relay.out || fail "relay did not start"

# Presses of player 1's keys at random moments on display $1 until file $2
# is gone; each held a tenth to half a second, a tenth to half a second apart.
# A fixed seed per display, so runs press alike.
press_at_random() {
  local keys=(Up Down Left Right Control_L Alt_L) key
  RANDOM=$3
  while [ -e "$2" ]; do
    key=${keys[RANDOM % ${#keys[@]}]}
    DISPLAY=$1 xdotool keydown "$key"
    sleep "0.$((RANDOM % 5 + 1))"
    DISPLAY=$1 xdotool keyup "$key"
    sleep "0.$((RANDOM % 5 + 1))"
  done
}
# CPU of process $1 from now until share_since is asked: percent of a core.
mark() { MARK_CPU[$1]=$(cpu_ms "$1"); MARK_AT[$1]=${EPOCHREALTIME/./}; }
declare -A MARK_CPU MARK_AT
share_since() {
  awk -v used=$(($(cpu_ms "$1") - MARK_CPU[$1])) -v wall=$(((${EPOCHREALTIME/./} - MARK_AT[$1]) / 1000)) \
    'BEGIN { printf "%.2f", used * 100 / wall }'
}
moving() { local was; was=$(picture); E2E_DEADLINE=2 wait_until eval '[ "$(picture)" != "$was" ]'; }

export QUILO_NET_STATS=1
on1 start_side L
lpid=$SIDE_PID pids+=($lpid)
lwin=$(on1 wait_for_window $lpid) || fail "no listener window"
on1 open_game "$lwin" || fail "the listener's game did not open"
on1 listen_here L "$port" || fail "the listener does not listen"

on2 start_side C
cpid=$SIDE_PID pids+=($cpid)
cwin=$(on2 wait_for_window $cpid) || fail "no connecting window"
on2 open_modem_window || fail "no Modem/LAN window on the connecting side"
on2 type_address "127.0.0.1:$relay_port"
on2 open_messages || fail "no message window on the connecting side"
on2 click_connect
on2 says C "Network Game Started" || fail "not started on the connecting side: $(log_of C)"
on1 says L "Network Game Started" || fail "not started on the listener: $(log_of L)"
on1 xdotool windowfocus --sync "$lwin" 2>/dev/null || true
on2 xdotool windowfocus --sync "$cwin" 2>/dev/null || true
resumed() { on1 xdotool key Escape; on2 moving; }
wait_until resumed || fail "Esc did not start the game"

echo "network play through the relay for $seconds s"
mark $lpid && mark $cpid && mark $relay
touch pressing
press_at_random "$D1" pressing 1 & pids+=($!)
press_at_random "$D2" pressing 2 & pids+=($!)
sleep "$seconds"
rm pressing
wait "${pids[@]: -2}" 2>/dev/null || true
listener_share=$(share_since $lpid) connecting_share=$(share_since $cpid) relay_share=$(share_since $relay)
# Esc pauses both; the connecting side leaves through its window's close
# image (at 582, 7 in the window), the listener after it.
paused() { on1 xdotool key Escape; E2E_DEADLINE=2 on1 wait_until captions_shown; }
on1 wait_until paused || fail "Esc did not pause the game"
on2 xdotool mousemove 880 312 click 1
wait_for_exit $cpid || fail "the connecting side did not exit"
on1 says L "Network Game Ended By The Other Side" || echo "the listener did not say the game ended: $(log_of L)"
on1 xdotool mousemove 880 312 click 1
wait_for_exit $lpid || fail "the listener did not exit"
kill -INT $relay && wait $relay || true

echo "one Quilo alone for $alone s"
on1 start_side S
spid=$SIDE_PID pids+=($spid)
swin=$(on1 wait_for_window $spid) || fail "no window alone"
on1 open_game "$swin" || fail "the game did not open alone"
mark $spid
touch pressing
press_at_random "$D1" pressing 1 & pids+=($!)
sleep "$alone"
rm pressing
wait "${pids[@]: -1}" 2>/dev/null || true
alone_share=$(share_since $spid)

echo "CPU, % of a core: listener $listener_share, connecting side $connecting_share, relay $relay_share, alone $alone_share"
echo "listener:        $(grep '^quilo: net' L/stderr || echo 'no figures')"
echo "connecting side: $(grep '^quilo: net' C/stderr || echo 'no figures')"
tail -n1 relay.out
