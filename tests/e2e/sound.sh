#!/usr/bin/env bash
# The game's sound through ALSA into each sound server (a private PulseAudio,
# a private PipeWire with its pulse and ALSA parts), quiet and beside two busy
# processes per core: the test game's steady 440.40 Hz tone, recorded from the
# null sink's monitor for 30 s, has no silence longer than 100 ms, under 1% of
# its 10 ms windows silent and its pitch within 1.5% of 440 Hz. Each case
# first plays a steady tone with paplay at Quilo's latency (80 ms); when that
# control breaks up too, the server or the machine is at fault and the case
# is skipped with a line saying so. Skips without the engine or the game, and
# when every case skips.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build="${2:-build}"
export QUILO_TEST_CORE="${QUILO_TEST_CORE:-$build/libretro/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so}"
export QUILO_PLAY_TEST_ROM="${QUILO_PLAY_TEST_ROM:-$build/tests/fixtures/play_test.nes}"
[ -f "$QUILO_TEST_CORE" ] || { echo "no engine at $QUILO_TEST_CORE (scripts/fetch-core.sh)"; exit 77; }
[ -f "$QUILO_PLAY_TEST_ROM" ] || { echo "no test game at $QUILO_PLAY_TEST_ROM"; exit 77; }
command -v parec >/dev/null && command -v pactl >/dev/null || { echo "no parec or pactl (scripts/deps.sh)"; exit 77; }
QUILO_TEST_CORE="$(realpath "$QUILO_TEST_CORE")"
QUILO_PLAY_TEST_ROM="$(realpath "$QUILO_PLAY_TEST_ROM")"
export SOUND_DIR SOUND_BUILD
SOUND_DIR="$(realpath "$(dirname "$0")/sound")"
SOUND_BUILD="$(realpath "$build")"
# Seconds of the game's sound judged in each case; the servers and loads to try.
export SOUND_SECONDS="${QUILO_SOUND_SECONDS:-30}"
export SOUND_SERVERS="${QUILO_SOUND_SERVERS:-pulseaudio pipewire}"
export SOUND_LOADS="${QUILO_SOUND_LOADS:-quiet loaded}"
# Set, Quilo is recorded even after its control broke up (for figures on a busy machine).
export QUILO_SOUND_ANYWAY="${QUILO_SOUND_ANYWAY:-}"
# A folder to keep the recordings of Quilo in (raw, mono, 48 kHz), if given.
export QUILO_SOUND_KEEP="${QUILO_SOUND_KEEP:+$(realpath "$QUILO_SOUND_KEEP")}"
run_under_xvfb "$1" <<'EOS'
source "$SOUND_DIR/servers.sh"
mkdir Roms
cp "$QUILO_PLAY_TEST_ROM" Roms/play_test.nes
export XDG_DATA_HOME="$PWD/data"
printf 'EmulationCore=%s\r\n' "$QUILO_TEST_CORE" > Quilo.ini
app="$PWD"
python3 "$SOUND_DIR/tone.py" "$app/tone.wav" $((SOUND_SECONDS / 3 + 6))

MX=594 MY=548
blue_shown() { IFS=, read -r R G B <<<"$(pixel_at $MX $MY)"; [ "$B" -gt $((R + 40)) ]; }

# One case: the control, then Quilo playing the test game. Prints a line;
# returns 0 (passed), 1 (failed) or 77 (skipped).
play_case() {
  local server=$1 load=$2 label="$1, $2: " figures pid
  sound_record $((SOUND_SECONDS / 3 + 5)) "$app/control.raw" paplay --latency-msec=80 "$app/tone.wav"
  if ! figures=$(python3 "$SOUND_DIR/check.py" "$app/control.raw" --seconds $((SOUND_SECONDS / 3))) &&
    [ -z "${QUILO_SOUND_ANYWAY:-}" ]; then
    echo "SKIP ${label}the control (paplay --latency-msec=80) broke up as well, the server or the machine is at fault: $figures (load average $(cut -d' ' -f1 /proc/loadavg))"
    return 77
  fi
  echo "control ${label}$figures"
  QUILO_SOUND_STATS=1 ./quilo 2>"$app/quilo.err" & pid=$!
  win=$(wait_for_window $pid) || { echo "FAIL ${label}no window"; return 1; }
  menu_choose 306 340 347 || { echo "FAIL ${label}File menu did not open"; kill $pid; return 1; }
  wait_until eval '! pixel_is 405 681 0,0,0' || { echo "FAIL ${label}no ROM browser"; kill $pid; return 1; }
  xdotool mousemove 360 583 click 1 mousemove 349 681 click 1
  wait_until blue_shown || { echo "FAIL ${label}no game picture"; kill $pid; return 1; }
  sound_record $((SOUND_SECONDS + 6)) "$app/quilo.raw" sleep $((SOUND_SECONDS + 6))
  stop $pid
  [ -z "${QUILO_SOUND_KEEP:-}" ] || cp "$app/quilo.raw" "$QUILO_SOUND_KEEP/$server-$load.raw"
  local status=0
  figures=$(python3 "$SOUND_DIR/check.py" "$app/quilo.raw" --seconds "$SOUND_SECONDS") || status=1
  echo "$([ $status -eq 0 ] && echo ok || echo FAIL) ${label}$figures (load average $(cut -d' ' -f1 /proc/loadavg))"
  grep -h '^quilo sound:' "$app/quilo.err" | tail -n1 || true
  return $status
}

passed=0 failed=0
for server in $SOUND_SERVERS; do
  for load in $SOUND_LOADS; do
    status=0
    (
      trap 'sound_load_stop; sound_server_stop' EXIT
      sound_server_start "$server" "$app/$server" "$SOUND_BUILD" >"$app/why" ||
        { echo "SKIP $server: $(cat "$app/why")"; exit 77; }
      [ "$load" = loaded ] && sound_load_start
      play_case "$server" "$load"
    ) || status=$?
    case $status in
      0) passed=$((passed + 1)) ;;
      77) ;;
      *) failed=$((failed + 1)) ;;
    esac
  done
done
[ "$failed" -eq 0 ] || fail "$failed case(s) broke up"
[ "$passed" -gt 0 ] || { echo "every case skipped"; exit 77; }
echo "e2e sound: ok ($passed case(s))"
EOS
