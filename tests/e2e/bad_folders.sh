#!/usr/bin/env bash
# The save and multimedia folders on a full file system (a small one the test
# mounts and fills), then read-only (bound onto themselves read-only): Save
# State, a screenshot and saving the message log each say they could not
# save, the state file saved before keeps its line, no temporary file is
# left behind, and the program answers and stays calm. The log, saved once
# the folder takes files again, holds every message.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "bad folders: skipped, mounting file systems needs root"
  exit 77
fi
# In a mount namespace of its own, every mount goes when the test ends,
# however it ends.
if [ -z "${QUILO_E2E_UNSHARED:-}" ] && unshare --mount --propagation private true 2>/dev/null; then
  QUILO_E2E_UNSHARED=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
probe=$(mktemp -d)
if ! mount -t tmpfs -o size=4k quilo-e2e-probe "$probe" 2>/dev/null; then
  rmdir "$probe"
  echo "bad folders: skipped, no file system may be mounted here (a container without the right)"
  exit 77
fi
umount "$probe" && rmdir "$probe"
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
mkdir Roms Saves Multimedia
printf 'RomsDir=%s\r\nSavesDir=%s\r\nPatchesDir=%s\r\nMultimediaDir=%s\r\n' \
  "$PWD/Roms" "$PWD/Saves" "$PWD/Patches" "$PWD/Multimedia" >Quilo.ini
printf 'NES\x1a\x02\x01\x00\x00' >Roms/game.nes
head -c 56 /dev/zero >>Roms/game.nes
mounted=()
unmount_all() { for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done; }
trap unmount_all EXIT
# A small file system on the folder, filled to the last byte, the state file
# of slot 0 in it first.
fill() {
  mount -t tmpfs -o size=256k,mode=755 quilo-e2e "$1"
  mounted+=("$PWD/$1")
  echo 'Saved At old' >"$1/game.QL0"
  dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true
  [ "$(df --output=avail "$1" | tail -n1)" -eq 0 ] || fail "$1 is not full"
}
read_only() {
  mount --bind "$1" "$1"
  mounted+=("$PWD/$1")
  mount -o remount,bind,ro "$1"
  touch "$1/x" 2>/dev/null && fail "$1 is not read-only"
  return 0
}

./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
wait_until pixel_is 598 337 0,192,0 || fail "header never drawn"
run_first_rom_then_pause "$win"
# View > Messages: the message window, its Save Messages to Text at 603, 527.
menu_choose 392 426 347 || fail "View menu did not open"
save_log() { xdotool mousemove 603 527 click 1; }

# Save State (F2), a screenshot (F10) and the log, into folders that take nothing.
try_all() {
  cpu_mark $pid
  key_posts "$win" F2 || fail "$1: Save State posted nothing"
  key_posts "$win" F10 || fail "$1: the screenshot posted nothing"
  posts save_log || fail "$1: saving the log posted nothing"
  cpu_calm $pid || fail "$1: busy"
  [ "$(cat Saves/game.QL0)" = 'Saved At old' ] || fail "$1: state file holds $(cat -A Saves/game.QL0)"
  [ "$(ls -A Saves | sort | tr '\n' ' ')" = "$2" ] || fail "$1: Saves holds $(ls -A Saves)"
  [ "$(ls -A Multimedia | sort | tr '\n' ' ')" = "$3" ] || fail "$1: Multimedia holds $(ls -A Multimedia)"
}
fill Saves
fill Multimedia
try_all "full" "filler game.QL0 " "filler game.QL0 "
shot bad_folders_full
unmount_all
mounted=()
rm -f Multimedia/* Saves/*
echo 'Saved At old' >Saves/game.QL0
read_only Saves
read_only Multimedia
try_all "read-only" "game.QL0 " ""
mount -o remount,bind,rw Multimedia
log=Multimedia/game.msg
saved() { save_log; E2E_DEADLINE=2 wait_until test -s $log; }
wait_until saved || fail "no saved message log"
for text in 'Could Not Save To "game.QL0".' "Could not save the screen shot in \"$PWD/Multimedia\"" \
  "Could not save messages to \"$PWD/$log\"."; do
  [ "$(grep -cF "$text" $log)" = 2 ] || fail "the log lacks twice: $text
$(cat -v $log)"
done
ended $pid && fail "Quilo ended"
stop $pid
echo "e2e bad folders: ok"
EOS
