# Steps of network play shared by tests/e2e/netplay.sh and bench/netplay.sh,
# sourced after tests/e2e/lib.sh. Each Quilo runs on an X server of its own
# (its own screen and keyboard focus); a step acts on the display in DISPLAY,
# so a call names its side as DISPLAY=... step.

# Starts one more X server and sets the variable named $1 to its display,
# as :<n>; its process id goes in X_PIDS (the caller ends them).
X_PIDS=()
another_x_server() {
  local named
  named=$(mktemp)
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
  X_PIDS+=($!)
  wait_until eval '[[ "$(cat "$named")" == *[0-9] ]]' || return 1
  printf -v "$1" ':%s' "$(cat "$named")"
  rm -f "$named"
}

# A TCP and UDP port no socket uses now, from the kernel's tables.
free_port() {
  local p
  for p in $(shuf -i 20000-60999 -n 100); do
    grep -qi ":$(printf %04X "$p") " /proc/net/tcp /proc/net/tcp6 /proc/net/udp /proc/net/udp6 || { echo "$p"; return; }
  done
  return 1
}

# A side's folder $1 with a copy of Quilo $2, the engine line and NetPort
# $3; the game goes in its Roms when $4 names it.
make_side() {
  mkdir -p "$1/Roms" "$1/data"
  cp "$2" "$1/quilo"
  printf 'EmulationCore=%s\r\nNetPort=%s\r\n' "$QUILO_TEST_CORE" "$3" >"$1/Quilo.ini"
  [ -z "${4:-}" ] || cp "$4" "$1/Roms/"
}

# Starts the Quilo of folder $1 on the display in DISPLAY, its process id in
# SIDE_PID; the engine's own folder stays inside the side's folder.
start_side() {
  (cd "$1" && XDG_DATA_HOME="$PWD/data" exec ./quilo 2>"$PWD/stderr") &
  SIDE_PID=$!
}

# The game's picture, at a point no tool window of these steps covers.
PX=830 PY=720
picture() { pixel_at $PX $PY; }

# File > Load Rom, the first file of the browser, in main window $1: the
# game runs, with the input focus on the window.
open_game() {
  menu_choose 306 340 347 || return 1
  wait_until eval '! pixel_is 405 681 0,0,0' || return 1
  xdotool mousemove 360 583 click 1 mousemove 349 681 click 1
  wait_until eval '[ "$(picture)" != 0,0,0 ]' || return 1
  xdotool windowfocus --sync "$1" 2>/dev/null || true
}

# Settings > Input > Modem\Lan Game: "Settings" at 436, 325, "Input" its
# first row, the window's row the third of the panel beside it. The window
# lies at 69, 189 in the main window (367, 494): its top strip lights.
open_modem_window() {
  opened() {
    xdotool mousemove 436 325 mousemove 438 326 mousemove 460 349 mousemove 555 349 mousemove 555 381
    E2E_DEADLINE=1 wait_until row_lit 555 381 || return 1
    xdotool click 1
    E2E_DEADLINE=2 wait_until eval '! pixel_is 467 498 0,0,0'
  }
  wait_until opened
}

# The Modem/LAN window's controls on the screen: the Connect To box at
# 80, 40 in it, Connect at 32, 64, Listen at 104, 64.
click_listen() { xdotool mousemove 507 566 click 1; }
type_address() {
  xdotool mousemove 491 543 click 1 key ctrl+a BackSpace
  xdotool type --delay 20 "$1"
}
click_connect() { xdotool mousemove 435 566 click 1; }

# View > Messages: the message window at 17, 86 in the main window, over
# the Connect To box but not the buttons.
open_messages() {
  menu_choose 392 426 347 || return 1
  wait_until eval '! pixel_is 565 395 0,0,0'
}

# The message log of the side in folder $1 holds the text $2 ($3 times, or
# once): its Save Messages to Text (603, 527) writes it to the multimedia
# folder, named after the game (".msg" before one is loaded).
log_of() { cat "$1"/Multimedia/*.msg "$1"/Multimedia/.msg 2>/dev/null || true; }
logged() {
  saved() { [ -n "$(log_of "$1")" ]; }
  rm -f "$1"/Multimedia/*.msg "$1"/Multimedia/.msg
  xdotool mousemove 603 527 click 1
  E2E_DEADLINE=2 wait_until saved "$1" && [ "$(log_of "$1" | grep -cF "$2")" -ge "${3:-1}" ]
}
says() { wait_until logged "$@"; }
# The log as saved now, for a failure's message.
log_now() { logged "$1" "" || true; log_of "$1"; }

# While a game runs, the message line is the header's second line, at 0, 14
# in the main window: a checksum of its pixels, and whether it shows a text
# (red) other than the one of the checksum given.
running_message_sum() { md5sum <<<"$(import -window root -crop 377x14+298+319 +repage -depth 8 txt:- 2>/dev/null)"; }
new_running_message_since() {
  local pixels
  pixels=$(import -window root -crop 377x14+298+319 +repage -depth 8 txt:- 2>/dev/null)
  [ "$(md5sum <<<"$pixels")" != "$1" ] &&
    [ "$(grep -cE '\((1[0-9][0-9]|2[0-9][0-9]),0,0\)' <<<"$pixels" || true)" -gt 20 ]
}

# The side in folder $1, its game running: Esc pauses it, Listen, and its
# message window open, where it says it listens on port $2.
listen_here() {
  wait_until paused_by_esc || { echo "Esc did not pause the listener" >&2; return 1; }
  open_modem_window || { echo "no Modem/LAN window on the listener" >&2; return 1; }
  click_listen
  open_messages || { echo "no message window on the listener" >&2; return 1; }
  says "$1" "Listening On Port $2" || { echo "the listener does not listen: $(log_of "$1")" >&2; return 1; }
}
