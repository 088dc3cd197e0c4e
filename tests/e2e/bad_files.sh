#!/usr/bin/env bash
# Bad files met through the windows, in one run of the program as a user
# that file permissions hold (nobody, when the test runs as root): ROM files
# that are empty, huge, unreadable, a FIFO or a folder (in the list's place
# or by the time they are opened), gone between listing and opening, or one
# byte long; state files that are empty, binary, a folder or unreadable;
# patch files with an odd number of lines, NUL bytes, very long lines or far
# too large. Each case says so on the message line (the saved log holds the
# texts) or is read and written back whole, leaves its file as it was, and
# the program answers and stays calm.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
# The user must reach the program's folder and own it, as an installed copy's owner does.
chmod 755 ..
mkdir ../home && chmod 700 ../home
mkdir Roms Saves Patches Multimedia
printf 'RomsDir=%s\r\nSavesDir=%s\r\nPatchesDir=%s\r\nMultimediaDir=%s\r\n' \
  "$PWD/Roms" "$PWD/Saves" "$PWD/Patches" "$PWD/Multimedia" >Quilo.ini
# Pixels of the lists' and captions' green text, smoothed edges included, in a
# rectangle of the screen given as WxH+X+Y.
green_pixels() { import -window root -crop "$1" +repage -depth 8 txt:- 2>/dev/null | grep -cE '\(0,1[0-9][0-9],0\)' || true; }
rom() { printf "NES\\x1a\\x02\\x01\\x$(printf %02x "$2")\\x00" >"Roms/$1"; head -c 56 /dev/zero >>"Roms/$1"; }
: >Roms/a_empty.nes
truncate -s 100M Roms/b_huge.nes
echo x >Roms/c_unreadable.nes
echo x >Roms/d_fifo.nes
echo x >Roms/e_folder.nes
printf x >Roms/g_one.nes
rom v_gone.nes 0x10
rom w_ok.nes 0x00
# Never listed: a FIFO and a folder named like ROMs.
mkfifo Roms/fifo.nes
mkdir Roms/x.nes
give_to_user . ../home
chmod 000 Roms/c_unreadable.nes
sums() { stat -c %s Roms/b_huge.nes; md5sum Roms/a_empty.nes Roms/c_unreadable.nes Roms/g_one.nes Roms/w_ok.nes 2>/dev/null || true; }
before=$(sums)

HOME=$PWD/../home XDG_RUNTIME_DIR=$PWD/../home start_as_user ./quilo
pid=$USER_PID
win=$(wait_for_window $pid) || fail "no window"
wait_until pixel_is 598 337 0,192,0 || fail "header never drawn"

# The browser lies at 7, 72 in the window: its file list's rows from 583 on
# the screen, 13 apart; Open File at 349, 681, Organize at 405, 681.
browser_shown() { ! pixel_is 405 681 0,0,0; }
open_browser() { menu_choose 306 340 347 && wait_until browser_shown; }
open_row() { xdotool mousemove 360 $((583 + 13 * $1)) click 1 mousemove 349 681 click 1; }
open_browser || fail "no ROM browser"
shot bad_files_browser
cpu_mark $pid
for row in 0 1 2; do posts open_row $row || fail "row $row: no message"; done
# Listed as files, then replaced.
rm Roms/d_fifo.nes Roms/e_folder.nes
mkfifo Roms/d_fifo.nes
mkdir Roms/e_folder.nes
posts open_row 3 || fail "FIFO: no message"
posts open_row 4 || fail "folder: no message"
# Organised by mapper: w_ok (0) then v_gone (1) from 415 on; v_gone goes before Open.
xdotool mousemove 405 681 click 1
organised() { [ "$(green_pixels 60x8+522+424)" -gt 5 ]; }
wait_until organised || fail "nothing organised"
shot bad_files_organised
rm Roms/v_gone.nes
posts xdotool mousemove 560 428 click 1 mousemove 349 681 click 1 || fail "gone: no message"
cpu_calm $pid || fail "busy while refusing ROMs"
[ "$(sums)" = "$before" ] || fail "ROM files changed"

# A fresh browser lists a_empty, b_huge, c_unreadable, g_one, w_ok: the
# replaced names are a FIFO and a folder now. The one-byte file opens and runs.
xdotool mousemove 878 384 click 1
wait_until eval '! browser_shown' || fail "browser did not close"
open_browser || fail "no second ROM browser"
posts open_row 3 || fail "one byte: no message"
# Running hides the menu captions; Esc pauses and they come back.
xdotool windowfocus --sync "$win" 2>/dev/null || true
wait_until paused_by_esc || fail "Esc did not pause"

# Load State (F4) of slot 0.
state=Saves/g_one.QL0
cpu_mark $pid
: >$state
key_posts "$win" F4 || fail "empty state: no message"
printf '\x7fELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0' >$state
binary=$(md5sum <$state)
key_posts "$win" F4 || fail "binary state: no message"
[ "$(md5sum <$state)" = "$binary" ] || fail "binary state file changed"
rm $state && mkdir $state
key_posts "$win" F4 || fail "folder state: no message"
[ -d $state ] || fail "state folder gone"
rmdir $state && echo 'Saved At 12:00:00' >$state && give_to_user $state && chmod 000 $state
key_posts "$win" F4 || fail "unreadable state: no message"
cpu_calm $pid || fail "busy while loading states"

# The Rom Patch window (Emulation > Cheats > Rom Patch) at 501, 490 on the
# screen: Add at 573, 678, Delete at 685, 678, OK at 805, 678, its close image at 876, 497.
patch=Patches/g_one.qlp
# Shown while its Add and Delete buttons are; chickens fly over the screen area.
patch_shown() { pixel_is 530 672 250,250,250 && pixel_is 660 672 250,250,250; }
open_patch() { menu_choose 334 368 395 515 395 && wait_until patch_shown; }
inode() { stat -c %i "$1"; }
# OK writes the file anew (a new file renamed over it) and closes the window.
ok_writes() {
  local old
  old=$(inode $patch)
  xdotool mousemove 805 678 click 1
  wait_until eval '[ "$(inode '$patch')" != '$old' ] && ! patch_shown'
}
patch_case() { # what, file text (printf format), text it must hold after OK
  printf "$2" >$patch
  give_to_user $patch
  open_patch || fail "$1: no patch window"
  ok_writes || fail "$1: OK wrote nothing"
  cmp -s $patch <(printf "$3") || fail "$1: file holds $(head -c 200 $patch | od -c | head -n 5)"
}
patch_case "odd line count" 'A\r\nB\r\nC\r\n' 'A\r\nB\r\nC\r\n\r\n'
patch_case "NUL bytes" 'na\0me\r\n1111-\0-2222\r\n' 'na\0me\r\n1111-\0-2222\r\n'
long=$(head -c 2000000 /dev/zero | tr '\0' N)
patch_case "very long lines" "${long}\r\n${long}1\r\nshort\r\n0000\r\n" "${long}\r\n${long}1\r\nshort\r\n0000\r\n"
shot bad_files_patched
# Far too large for a patch list: said at once, and OK leaves it as it was.
truncate -s 20M $patch
cpu_mark $pid
posts open_patch || fail "too large: no message"
xdotool mousemove 805 678 click 1

# The saved log: View > Messages opens the message window at 17, 86 in the
# window, its Save Messages to Text at 603, 527 on the screen. The menu
# answers after the click on OK has been handled.
menu_choose 392 426 347 || fail "View menu did not open"
patch_shown || fail "OK closed the window over an unread file"
[ "$(stat -c %s $patch)" = $((20 << 20)) ] || fail "too large patch file changed"
xdotool mousemove 876 497 click 1
wait_until eval '! patch_shown' || fail "patch window did not close"
log=Multimedia/g_one.msg
saved() { xdotool mousemove 603 527 click 1; E2E_DEADLINE=2 wait_until test -s $log; }
wait_until saved || fail "no saved message log"
shot bad_files_messages
cpu_calm $pid || fail "busy with the patch window"
roms="$PWD/Roms"
while IFS= read -r text; do
  grep -qF "$text" $log || fail "the log lacks: $text
$(cat -v $log)"
done <<EOT
Rom "$roms/a_empty.nes" is empty.
Rom "$roms/b_huge.nes" is larger than 64 MB.
Rom "$roms/c_unreadable.nes" cannot be read.
Rom "$roms/d_fifo.nes" is not a file.
Rom "$roms/e_folder.nes" is not a file.
Rom "$roms/v_gone.nes" not found.
Rom "$roms/g_one.nes" loaded.
: Loaded From"g_one.QL0". 
Could Not Read "g_one.QL0".
No Such Save State
Could not read the patch codes in "$PWD/$patch".
EOT
[ "$(grep -c 'Could Not Read "g_one.QL0".' $log)" = 2 ] || fail "binary and unreadable states: $(cat -v $log)"
ended $pid && fail "Quilo ended"
stop $pid
echo "e2e bad files: ok"
EOS
