#!/usr/bin/env bash
# A Wayland session with XWayland, in a headless compositor: started with
# both displays named and no platform chosen, Quilo is an X11 client on
# XWayland's display, its first-start Information window at its place inside
# the main window; with QT_QPA_PLATFORM=wayland it is a Wayland client.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

skip() { echo "SKIP: $*"; exit 77; }
command -v weston >/dev/null || skip "no weston (apt-get install weston)"
command -v Xwayland >/dev/null || skip "no Xwayland (apt-get install xwayland)"
qt_libs=$(dirname "$(ldd "$1" | awk '/libQt6Core/ {print $3}')")
[ -e "$qt_libs/qt6/plugins/platforms/libqwayland-generic.so" ] || skip "no Wayland platform for Qt (apt-get install qt6-wayland)"

work=$(mktemp -d)
mkdir -m 0700 "$work/runtime"
mkdir "$work/app"
cp "$1" "$work/app/quilo"
cd "$work/app"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"

weston --backend=headless-backend.so --xwayland --no-config --idle-time=0 --width=1024 --height=768 \
  --socket=quilo-e2e --log="$work/weston.log" >/dev/null 2>&1 </dev/null &
compositor=$!
quilo=""
clean_up() {
  local status=$?
  [ "$status" -eq 0 ] || echo "compositor's log: $(tail -n5 "$work/weston.log" 2>/dev/null)" >&2
  [ -z "$quilo" ] || ended "$quilo" || stop "$quilo"
  ended "$compositor" || stop "$compositor"
  rm -rf "$work"
}
trap clean_up EXIT

# The compositor takes clients once its socket is there and names the X
# display it listens on for XWayland.
x_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null | head -n1; }
compositor_ready() {
  ended "$compositor" && fail "the compositor ended: $(tail -n5 "$work/weston.log")"
  [ -S "$XDG_RUNTIME_DIR/quilo-e2e" ] && [ -n "$(x_display)" ]
}
wait_until compositor_ready || fail "no Wayland socket or X display"
export WAYLAND_DISPLAY=quilo-e2e DISPLAY
DISPLAY=$(x_display)

# The platform plugin the process has loaded.
loaded() { grep -q "/platforms/$2" "/proc/$1/maps" 2>/dev/null; }

./quilo 2>"$work/quilo.log" & quilo=$!
win=$(wait_for_window $quilo) || fail "no X11 window of Quilo on $DISPLAY: $(cat "$work/quilo.log")"
loaded $quilo libqxcb.so || fail "not on Qt's X11 platform"
xwininfo -root -tree | grep -q "^ *$(printf 0x%x "$win") \"Quilo\"" || fail "window $win not in $DISPLAY's tree"

# The Information window at 130, 113 in the main window, 347 x 269: its
# border, drawn in colours, begins there on the main window's black.
picture() { import -window "$win" -depth 8 txt:- 2>/dev/null; }
colour_at() { sed -n "s/^$1,$2: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p" <<<"$pixels"; }
info_in_place() {
  pixels=$(picture)
  [ "$(colour_at 129 150)" = 0,0,0 ] && [ "$(colour_at 130 150)" != 0,0,0 ] &&
    [ "$(colour_at 476 150)" != 0,0,0 ] && [ "$(colour_at 477 150)" = 0,0,0 ]
}
wait_until info_in_place || fail "no Information window at 130, 113: $(grep -E '^(129|130|476|477),150:' <<<"$pixels")"
# XWayland's root holds no picture of the windows: the window's own.
[ -z "${QUILO_E2E_SHOTS:-}" ] || import -window "$win" "$QUILO_E2E_SHOTS/wayland.png"
stop $quilo
quilo=""

# The user's choice wins: a Wayland client, no X11 window.
QT_QPA_PLATFORM=wayland ./quilo 2>"$work/quilo.log" & quilo=$!
wait_until loaded $quilo libqwayland || fail "not on Qt's Wayland platform: $(cat "$work/quilo.log")"
! loaded $quilo libqxcb.so || fail "Qt's X11 platform loaded too"
[ -z "$(window_of $quilo)" ] || fail "an X11 window with QT_QPA_PLATFORM=wayland"
echo "e2e wayland: ok"
