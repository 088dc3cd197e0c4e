#!/usr/bin/env bash
# Folders and locks other users can reach, met by the real program run as an
# unprivileged user (nobody) while another user (daemon) holds locks on the
# program folder and Quilo.ini, and plants links in the shared sticky folder
# that serves as the save, patch and multimedia folder. Quilo shows its window
# and opens a ROM without waiting on those locks; F2, the patch window's OK,
# the saved message log and a screenshot write nothing through the links: the
# file they name, and a file beside it, stay as they were, and a link to
# nothing makes nothing. The screenshot takes the next free number, with the
# permission bits the umask leaves.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" -eq 0 ] || { echo "skipped: acting as two other users needs root"; exit 77; }
run_under_xvfb "$1" <<'EOS'
chmod 755 ..
mkdir ../home ../shared Roms && chmod 700 ../home && chmod 1777 ../shared
home=$(realpath ../home)
shared=$(realpath ../shared)
printf 'NES\x1a\x02\x01\x00\x00' >Roms/game.nes
head -c 56 /dev/zero >>Roms/game.nes
printf 'RomsDir=%s\r\nSavesDir=%s\r\nPatchesDir=%s\r\nMultimediaDir=%s\r\n' \
  "$PWD/Roms" "$shared" "$shared" "$shared" >Quilo.ini
echo victim >"$home/victim"
echo "not ours" >"$home/game.QL0.tmp"
give_to_user . ../home
chmod 600 "$home/victim"

as_other() { setpriv --reuid=daemon --regid=daemon --clear-groups -- "$@"; }
for name in game.QL0 game.qlp game.msg QuiloSht0.bmp; do as_other ln -s "$home/victim" "$shared/$name"; done
as_other ln -s "$home/new" "$shared/game.QL1"
# The other user's locks: on the program folder, and on Quilo.ini.
# Its output goes nowhere, so a leftover holder never keeps the test's output open.
as_other bash -c 'exec 8<"$1" 9<"$1/Quilo.ini"; flock -x 8; flock -x 9; exec sleep 600' _ "$PWD" >/dev/null 2>&1 &
locker=$!
# The background function runs in a subshell: end the holder under it too.
trap 'pkill -P $locker 2>/dev/null; kill $locker 2>/dev/null || true' EXIT
held() { ! flock -n -x "$PWD" true && ! flock -n -x Quilo.ini true; }
wait_until held || fail "the other user's locks were not taken"
untouched() {
  [ "$(cat "$home/victim")" = victim ] || fail "$1: the file a link names was written"
  [ "$(cat "$home/game.QL0.tmp")" = "not ours" ] || fail "$1: a file beside it was changed or removed"
  [ ! -e "$home/new" ] || fail "$1: a link to nothing made a file"
}

umask 022
HOME=$home XDG_RUNTIME_DIR=$home start_as_user ./quilo
pid=$USER_PID
win=$(wait_for_window $pid) || fail "no window while another user holds a lock"
# Opening a ROM writes RomsDir.
run_first_rom_then_pause "$win"
grep -q "^RomsDir=$PWD/Roms" Quilo.ini || fail "RomsDir not written"

# F2 of slot 0, whose name is a link to the user's own file.
key_posts "$win" F2 || fail "F2: no message"
untouched "save state"
[ -L "$shared/game.QL0" ] || fail "the other user's link was replaced in a sticky folder"

# The Rom Patch window (Emulation > Cheats > Rom Patch): OK writes the patch file.
patch_shown() { pixel_is 530 672 250,250,250 && pixel_is 660 672 250,250,250; }
menu_choose 334 368 395 515 395 && wait_until patch_shown || fail "no patch window"
posts xdotool mousemove 805 678 click 1 || fail "patch OK: no message"
untouched "patch file"
xdotool mousemove 876 497 click 1
wait_until eval '! patch_shown' || fail "patch window did not close"

# View > Messages, Save Messages to Text.
menu_choose 392 426 347 || fail "View menu did not open"
posts xdotool mousemove 603 527 click 1 || fail "saving the log: no message"
untouched "message log"

# A screenshot (F10) passes the linked number 0 by.
key_posts "$win" F10 || fail "F10: no message"
wait_until test -f "$shared/QuiloSht1.bmp" || fail "no screenshot 1"
[ "$(stat -c %a "$shared/QuiloSht1.bmp")" = 644 ] || fail "screenshot mode $(stat -c %a "$shared/QuiloSht1.bmp") under umask 022"
untouched "screenshot"
[ -z "$(find "$shared" "$home" -name '.quilo-*')" ] || fail "a temporary file was left: $(ls -a "$shared")"

ended $pid && fail "Quilo ended"
stop $pid

echo "e2e hostile folders: ok"
EOS
