# Private sound servers for the sound test and its bench, sourced: each runs
# with its own runtime and home folders and a null sink "nul" at 48 kHz whose
# monitor is recorded, so the user's own sound system is never touched. ALSA's
# default device is pointed at the server through the private home's .asoundrc.
# Sourced after the e2e lib (wait_until, wait_for_exit).
#
#   sound_server_start <pulseaudio|pipewire> <work folder> <build folder>
#     starts the server; exports XDG_RUNTIME_DIR, HOME and the rest for the
#     programs started after it. Fails with the reason on standard output.
#   sound_server_stop    ends what sound_server_start started.
#   sound_record <seconds> <file> <command...>
#     records the sink's monitor (mono, 48 kHz, raw) while the command runs,
#     for at most the seconds given.
#   sound_load_start / sound_load_stop   two busy processes per core.

SOUND_PIDS=()
SOUND_LOAD_PIDS=()

sound_started() { pactl info >/dev/null 2>&1 && pactl list short sinks 2>/dev/null | grep -q '^[0-9]*[[:space:]]nul[[:space:]]'; }

# The ALSA plugin that reaches PipeWire: pipewire-alsa conflicts with the
# pulseaudio package, so it is unpacked into the build folder, never installed.
sound_pipewire_alsa() {
  local build=$1 arch lib dir
  arch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)"
  lib="$build/pipewire-alsa/usr/lib/$arch/alsa-lib/libasound_module_pcm_pipewire.so"
  if [ ! -f "$lib" ]; then
    dir="$(mktemp -d)"
    local sandbox=()
    [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
    (cd "$dir" && apt-get download -qq "${sandbox[@]}" pipewire-alsa >/dev/null 2>&1) &&
      mkdir -p "$build/pipewire-alsa" && dpkg -x "$dir"/pipewire-alsa_*.deb "$build/pipewire-alsa"
    rm -rf "$dir"
  fi
  [ -f "$lib" ] && realpath "$lib"
}

sound_server_start() {
  local kind=$1 work=$2 build=$3
  mkdir -p "$work/run" "$work/home"
  chmod 700 "$work/run"
  export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
  unset ALSA_CONFIG_PATH PULSE_SERVER PIPEWIRE_REMOTE DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME
  mkdir -p "$HOME/.config/pulse"
  echo "autospawn = no" >"$HOME/.config/pulse/client.conf"
  case "$kind" in
    pulseaudio)
      command -v pulseaudio >/dev/null || { echo "no pulseaudio (scripts/deps.sh)"; return 1; }
      printf '%s\n' 'pcm.!default { type pulse }' 'ctl.!default { type pulse }' >"$HOME/.asoundrc"
      printf '%s\n' 'load-module module-native-protocol-unix' \
        'load-module module-null-sink sink_name=nul rate=48000' 'set-default-sink nul' >"$work/server.pa"
      pulseaudio -n -F "$work/server.pa" --daemonize=no --exit-idle-time=-1 --log-target=stderr \
        >"$work/server.log" 2>&1 &
      SOUND_PIDS+=($!)
      ;;
    pipewire)
      command -v pipewire >/dev/null && command -v wireplumber >/dev/null ||
        { echo "no pipewire or wireplumber (scripts/deps.sh)"; return 1; }
      local plugin
      plugin="$(sound_pipewire_alsa "$build")" || { echo "could not fetch pipewire-alsa (no network?)"; return 1; }
      printf 'pcm_type.pipewire { lib "%s" }\npcm.!default { type pipewire playback_node "-1" capture_node "-1" }\n' \
        "$plugin" >"$HOME/.asoundrc"
      # Debian's pulse hook in the system's conf.d folders makes pulse the
      # default whenever a pulse server answers, pipewire-pulse included, and
      # wins over .asoundrc: ALSA's own file without those folders.
      grep -v 'conf\.d"$' /usr/share/alsa/alsa.conf >"$HOME/alsa.conf"
      export ALSA_CONFIG_PATH="$HOME/alsa.conf"
      # WirePlumber wants a session bus; a private one.
      dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --nofork --nopidfile \
        >"$work/dbus.log" 2>&1 &
      SOUND_PIDS+=($!)
      export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
      wait_until test -S "$XDG_RUNTIME_DIR/bus" || { echo "no session bus: $(tail -n3 "$work/dbus.log")"; return 1; }
      pipewire >"$work/server.log" 2>&1 &
      SOUND_PIDS+=($!)
      wait_until test -S "$XDG_RUNTIME_DIR/pipewire-0" || { echo "pipewire did not start: $(tail -n3 "$work/server.log")"; return 1; }
      wireplumber >"$work/wireplumber.log" 2>&1 &
      SOUND_PIDS+=($!)
      pipewire -c pipewire-pulse.conf >"$work/pulse.log" 2>&1 &
      SOUND_PIDS+=($!)
      wait_until eval 'pactl info >/dev/null 2>&1' || { echo "pipewire-pulse did not start: $(tail -n3 "$work/pulse.log")"; return 1; }
      pactl load-module module-null-sink sink_name=nul rate=48000 >/dev/null
      pactl set-default-sink nul
      ;;
    *) echo "unknown sound server $kind"; return 1 ;;
  esac
  wait_until sound_started || { echo "$kind did not start: $(tail -n3 "$work/server.log")"; return 1; }
  # PipeWire's session manager makes the null sink the default a moment later.
  wait_until eval '[ "$(pactl get-default-sink 2>/dev/null)" = nul ]' || { echo "$kind: nul is not the default sink"; return 1; }
}

sound_server_stop() {
  local i
  for ((i = ${#SOUND_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${SOUND_PIDS[i]}" 2>/dev/null || true
    wait "${SOUND_PIDS[i]}" 2>/dev/null || true
  done
  SOUND_PIDS=()
}

sound_record() {
  local seconds=$1 file=$2 rec cmd
  shift 2
  parec -d nul.monitor --raw --format=s16le --rate=48000 --channels=1 >"$file" &
  rec=$!
  "$@" &
  cmd=$!
  # The recording's length: the command's own, at most the seconds given.
  E2E_DEADLINE=$seconds wait_for_exit "$cmd" || true
  wait "$cmd" 2>/dev/null || true
  kill "$rec" 2>/dev/null || true
  wait "$rec" 2>/dev/null || true
}

sound_load_start() {
  local i
  for ((i = 0; i < 2 * $(nproc); i++)); do
    yes >/dev/null &
    SOUND_LOAD_PIDS+=($!)
  done
}

sound_load_stop() {
  local p
  for p in "${SOUND_LOAD_PIDS[@]}"; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  SOUND_LOAD_PIDS=()
}
