#!/usr/bin/env bash
# Network play between two Quilos over 127.0.0.1, each on an X server of its
# own: a side without the game is refused on both sides (which ends the
# listening, so the listener listens again); the listener has
# the game open, the other side finds it in its Roms folder, both say the
# game started; Esc on one runs both; the listener's Right shows joypad 1's
# Right colour on both screens, the other side's Right joypad 2's. When the
# other side stops answering (stopped, then killed), the listener says the
# game was lost and plays on alone. Skips without the engine or the game
# (fails with QUILO_REQUIRE_ENGINE=1).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build="${2:-build}"
need_engine_and_game "$build"
export NET_LIB
NET_LIB="$(realpath "$(dirname "$0")/net/lib.sh")"
run_under_xvfb "$1" <<'EOS'
source "$NET_LIB"
pids=()
trap 'kill -9 "${pids[@]}" 2>/dev/null || true; kill "${X_PIDS[@]}" 2>/dev/null || true' EXIT
D1=$DISPLAY
another_x_server D2 || fail "no second X server"
port=$(free_port) || fail "no free port"
make_side L ./quilo "$port" "$QUILO_PLAY_TEST_ROM"
make_side C ./quilo "$port" "$QUILO_PLAY_TEST_ROM"
make_side N ./quilo "$port"
on1() { DISPLAY=$D1 "$@"; }
on2() { DISPLAY=$D2 "$@"; }

# The listener on the first display, with the game open.
on1 start_side L
lpid=$SIDE_PID pids+=($lpid)
lwin=$(on1 wait_for_window $lpid) || fail "no listener window"
on1 open_game "$lwin" || fail "the listener's game did not open"
# Its colours, alone: the cycling blues, joypad 1's Right (the arrow key)
# and joypad 2's Right (D, player 2's key).
blue() { IFS=, read -r R G B <<<"$1"; [ "$B" -gt $((R + 40)) ]; }
held_colour() {
  on1 xdotool keydown "$1"
  on1 wait_until eval '! blue "$(picture)"' || { on1 xdotool keyup "$1"; return 1; }
  on1 picture
  on1 xdotool keyup "$1"
  on1 wait_until eval 'blue "$(picture)"'
}
right1=$(held_colour Right) || fail "Right changed nothing alone: $(on1 picture)"
right2=$(held_colour d) || fail "D changed nothing alone: $(on1 picture)"
[ "$right1" != "$right2" ] || fail "the two joypads' Right show one colour: $right1"
on1 listen_here L "$port" || fail "the listener does not listen"

# A side without the game is refused, and both say why.
on2 start_side N
npid=$SIDE_PID pids+=($npid)
on2 wait_for_window $npid >/dev/null || fail "no window without the game"
on2 open_modem_window || fail "no Modem/LAN window without the game"
on2 type_address "127.0.0.1:$port"
on2 open_messages || fail "no message window without the game"
on2 click_connect
refused="Network Game Refused: Game Not Found"
on2 says N "$refused" || fail "not refused on the connecting side: $(log_of N)"
on1 says L "$refused" || fail "not refused on the listener: $(on1 log_now L)"
stop $npid
on2 wait_until eval '! has_window $npid'
# A refusal ends the listening too.
on1 click_listen
on1 says L "Listening On Port $port" 2 || fail "the listener does not listen again: $(log_of L)"

# The side with the game in its Roms folder: both start, paused.
on2 start_side C
cpid=$SIDE_PID pids+=($cpid)
cwin=$(on2 wait_for_window $cpid) || fail "no connecting window"
on2 open_modem_window || fail "no Modem/LAN window on the connecting side"
on2 type_address "127.0.0.1:$port"
on2 open_messages || fail "no message window on the connecting side"
on2 click_connect
on2 says C "Network Game Started" || fail "not started on the connecting side: $(log_of C)
the listener: $(on1 log_now L)"
on1 says L "Network Game Started" || fail "not started on the listener: $(on1 log_now L)"
on1 shot netplay_started

# Esc on the listener runs both (a key held before that is not taken);
# whose Right is held shows on both screens.
both_show() { [ "$(on1 picture)" = "$1" ] && [ "$(on2 picture)" = "$1" ]; }
moving() { local was; was=$(picture); E2E_DEADLINE=2 wait_until eval '[ "$(picture)" != "$was" ]'; }
on1 xdotool windowfocus --sync "$lwin" 2>/dev/null || true
resumed() { on1 xdotool key Escape; on1 moving && on2 moving; }
wait_until resumed || fail "Esc on the listener did not run both: $(on1 picture), $(on2 picture)"
on1 xdotool keydown Right
wait_until both_show "$right1" || { on1 xdotool keyup Right; fail "listener's Right: $(on1 picture) and $(on2 picture), not $right1"; }
on1 xdotool keyup Right
wait_until eval 'blue "$(on1 picture)" && blue "$(on2 picture)"' || fail "released: $(on1 picture), $(on2 picture)"
on2 xdotool windowfocus --sync "$cwin" 2>/dev/null || true
on2 xdotool keydown Right
wait_until both_show "$right2" || { on2 xdotool keyup Right; fail "connecting side's Right: $(on1 picture) and $(on2 picture), not $right2"; }
on2 xdotool keyup Right
on2 shot netplay_right2

# The plug pulled: the other side stops answering, then is gone. Within a
# few seconds the listener posts a message and plays on alone; paused, its
# log says the game was lost. (Its log is saved only while paused.)
before=$(on1 running_message_sum)
kill -STOP $cpid
E2E_DEADLINE=15 on1 wait_until new_running_message_since "$before" || fail "the listener said nothing"
kill -9 $cpid && wait $cpid 2>/dev/null || true
on1 wait_until moving || fail "the listener's game stopped: $(on1 picture)"
ended $lpid && fail "the listener ended"
on1 wait_until paused_by_esc || fail "Esc did not pause the listener"
on1 says L "Network Game Lost" || fail "the listener did not lose the game: $(log_of L)"
echo "e2e netplay: ok"
EOS
