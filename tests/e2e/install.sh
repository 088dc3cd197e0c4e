#!/usr/bin/env bash
# Installs the build given as $2 into a fresh prefix: the program, its menu
# entry and its icon land in the desktop's usual places. That prefix is not
# the one the build was made for, so the installed copy keeps its settings
# beside itself, as any copy outside its own install folder does.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ -n "${2:-}" ] || fail "usage: install.sh <executable> <build folder>"
export QUILO_BUILD="$2"
run_under_xvfb "$1" <<'EOS'
work="$(dirname "$PWD")" # removed with the rest when the test ends
prefix="$work/prefix"
cmake --install "$QUILO_BUILD" --prefix "$prefix" >/dev/null || fail "install failed"
[ -x "$prefix/bin/quilo" ] || fail "no executable in bin"
entry="$prefix/share/applications/quilo.desktop"
[ -f "$entry" ] || fail "no desktop entry"
for line in Type=Application Name=Quilo Exec=quilo Icon=quilo Terminal=false 'Categories=Game;Emulator;'; do
  grep -qx "$line" "$entry" || fail "desktop entry lacks $line"
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "desktop entry invalid"; fi
for size in 32 128; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/quilo.png"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x$size" ] || fail "icon $icon"
done

export HOME="$work/home"
unset XDG_DATA_HOME
mkdir "$HOME"
cd "$prefix/bin"
./quilo & pid=$!
wait_for_window $pid >/dev/null || fail "no window"
[ -f Quilo.ini ] || fail "no Quilo.ini beside the installed copy"
head -n1 Quilo.ini | grep -q "^RomsDir=$prefix/bin/Roms" || fail "RomsDir line: $(head -n1 Quilo.ini)"
[ ! -e "$HOME/.local/share/quilo" ] || fail "the per-user folder was used"
stop $pid
echo "e2e install: ok"
EOS
