#!/usr/bin/env bash
# A bad Quilo.ini or program folder, one start of the program each: the
# settings file a folder, read-only, 50 MB, full of NUL bytes or with LF
# line ends; folder lines naming a path with a line break, a place nobody
# can write and a file; the program folder read-only, with and without a
# per-user folder to stand in. Each start shows the window, answers a menu
# and stays calm; the file is repaired in place or left exactly as it was,
# and a folder that cannot be used says so when something is saved there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
# Starts the program and waits until its window is shown and drawn.
start() {
  ./quilo & pid=$!
  win=$(wait_for_window $pid) || fail "$1: no window"
  wait_until pixel_is 598 337 0,192,0 || fail "$1: header never drawn"
  cpu_mark $pid
}
# The File menu opens, the program having stayed calm meanwhile; then it is ended.
answers_and_stop() {
  file_menu() { xdotool mousemove 306 325 mousemove 308 326; E2E_DEADLINE=1 wait_until row_lit 340 347; }
  wait_until file_menu || fail "$1: the File menu did not open"
  cpu_calm $pid || fail "$1: busy"
  stop $pid
}
crlf() { sed 's/$/\r/'; }
default_lines() {
  printf '%s\n' "RomsDir=$PWD/Roms" "SavesDir=$PWD/Saves" "PatchesDir=$PWD/Patches" "MultimediaDir=$PWD/Multimedia" \
    "Player1=39,38,37,40,9,13,17,18,34,36,46,35,45,33,88,90," "Player2=68,87,65,83,16,20,69,81,0,0,0,0,0,0,0,0," \
    "GuiOptions=0,1,20,0,5,5,128,128,128" "MainDim=X,X,9015,7215" "GameKeys=187,189,190,188,192,82,"
}
# The lines the repair appends to a file that has none of them.
repair_lines() {
  printf '%s\r\n' "RomsDir=$PWD/Roms" "SavesDir=$PWD/Saves" "PatchesDir=$PWD/Patches" "MultimediaDir=$PWD/Multimedia" \
    "Player1=39,38,37,40,9,13,17,18,34,36,46,35,45,33,90,88," "Player2=68,87,65,83,16,20,81,69,0,0,0,0,0,0,0,0," \
    "GuiOptions=0,1,20,0,5,5,128,128,128" "GameKeys=187,189,190,188,192,82,"
}
clean() { rm -rf Quilo.ini Quiloa.ini Roms Saves Patches Multimedia; }
folders_made() { for d in Roms Saves Patches Multimedia; do [ -d "$d" ] || return 1; done; }

# A folder: left as it is, with what it holds; the program runs on defaults.
mkdir Quilo.ini && echo kept >Quilo.ini/inside
start "folder"
answers_and_stop "folder"
[ "$(cat Quilo.ini/inside)" = kept ] && [ ! -e Quiloa.ini ] || fail "folder: $(ls -lA . Quilo.ini)"
folders_made || fail "folder: default folders not made"
clean

# Read-only, with LF ends, a malformed key list and a missing line: not touched.
default_lines | sed 's/^Player2=.*/Player2=1,2,3,/; /^GuiOptions/d' >Quilo.ini
chmod 444 Quilo.ini
sum=$(md5sum <Quilo.ini)
start "read-only"
answers_and_stop "read-only"
[ "$(md5sum <Quilo.ini)" = "$sum" ] && [ ! -e Quiloa.ini ] || fail "read-only: changed: $(cat -A Quilo.ini)"
clean

# 50 MB of lines the program does not know, with LF ends, among its own, and
# a malformed GameKeys: every line kept in its place, ending CR LF, GameKeys mended.
{
  default_lines | head -n4
  seq -f 'A line of some other program, number %08g, kept as it is' 1000000
  default_lines | tail -n5 | sed 's/^GameKeys=.*/GameKeys=187,/'
} >Quilo.ini
[ "$(stat -c %s Quilo.ini)" -gt $((50 << 20)) ] || fail "50 MB: the file is only $(stat -c %s Quilo.ini) bytes"
start "50 MB"
answers_and_stop "50 MB"
cmp -s Quilo.ini <({
  default_lines | head -n4
  seq -f 'A line of some other program, number %08g, kept as it is' 1000000
  default_lines | tail -n5
} | crlf) || fail "50 MB: $(grep -v '^A line' Quilo.ini | cat -A)"
clean

# NUL bytes only: one line, kept, given its line end, and every key appended.
head -c 65536 /dev/zero >Quilo.ini
start "NUL bytes"
answers_and_stop "NUL bytes"
cmp -s Quilo.ini <(head -c 65536 /dev/zero; printf '\r\n'; repair_lines) || fail "NUL bytes: $(tail -c 600 Quilo.ini | cat -A)"
folders_made || fail "NUL bytes: folders not made"
clean

# LF line ends alone: the same lines, ending CR LF.
default_lines >Quilo.ini
start "LF ends"
answers_and_stop "LF ends"
cmp -s Quilo.ini <(default_lines | crlf) || fail "LF ends: $(cat -A Quilo.ini)"
clean

# Folder lines naming a path with a line break in it (CR: an LF would end
# the line), a place nobody can write (not even root) and two files.
echo "a file" >afile && echo "another file" >mfile
mkdir Roms && printf 'NES\x1a\x02\x01\x00\x00' >Roms/game.nes && head -c 56 /dev/zero >>Roms/game.nes
default_lines | sed "s|^RomsDir=.*|RomsDir=$PWD/Ro\rms|; s|^SavesDir=.*|SavesDir=/proc/quilo-e2e/Saves|;
  s|^PatchesDir=.*|PatchesDir=$PWD/afile|; s|^MultimediaDir=.*|MultimediaDir=$PWD/mfile|" | crlf >Quilo.ini
start "folder lines"
# The browser opens in the default Roms folder.
run_first_rom_then_pause "$win"
cpu_mark $pid
key_posts "$win" F2 || fail "Save State posted nothing"
key_posts "$win" F10 || fail "the screenshot posted nothing"
# Emulation > Cheats > Rom Patch, then its OK (805, 678) and its close image (876, 497).
patch_shown() { pixel_is 530 672 250,250,250 && pixel_is 660 672 250,250,250; }
menu_choose 334 368 395 515 395 && wait_until patch_shown || fail "no patch window"
posts xdotool mousemove 805 678 click 1 || fail "the patch codes' OK posted nothing"
xdotool mousemove 876 497 click 1
wait_until eval '! patch_shown' || fail "patch window did not close"
[ "$(cat afile)" = "a file" ] && [ "$(cat mfile)" = "another file" ] || fail "a file named as a folder changed"
# The multimedia folder's place becomes a folder: the log can be saved there.
rm mfile && mkdir mfile
menu_choose 392 426 347 || fail "View menu did not open"
log=mfile/game.msg
saved() { xdotool mousemove 603 527 click 1; E2E_DEADLINE=2 wait_until test -s $log; }
wait_until saved || fail "no saved message log"
shot bad_config_folder_lines
cpu_calm $pid || fail "folder lines: busy"
for text in "Rom \"$PWD/Roms/game.nes\" loaded." 'Could Not Save To "game.QL0".' \
  "Could not save the screen shot in \"$PWD/mfile\"" "Could not write the patch codes to \"$PWD/afile/game.qlp\"."; do
  grep -qF "$text" $log || fail "the log lacks: $text
$(cat -v $log)"
done
# Opening the ROM remembered its folder; the other lines stay as they were.
grep -qx "RomsDir=$PWD/Roms"$'\r' Quilo.ini && grep -qx "SavesDir=/proc/quilo-e2e/Saves"$'\r' Quilo.ini &&
  grep -qx "PatchesDir=$PWD/afile"$'\r' Quilo.ini || fail "folder lines: $(cat -A Quilo.ini)"
stop $pid
clean
rm -rf afile mfile

# The program folder read-only: the per-user data folder stands in, taking
# over the settings the program folder holds; the program folder is left alone.
printf 'Custom=kept\r\n' >Quilo.ini
mkdir ../home ../run && chmod 700 ../run
# Given back at the end, so the folder can be removed by a user who is not root.
here=$PWD
trap 'chmod 755 "$here"' EXIT
chmod 555 .
listing=$(ls -lA --time-style=+%s .)
HOME=$PWD/../home XDG_DATA_HOME=$PWD/../data XDG_RUNTIME_DIR=$PWD/../run start "read-only program folder"
answers_and_stop "read-only program folder"
[ "$(ls -lA --time-style=+%s .)" = "$listing" ] || fail "read-only program folder: it changed: $(ls -lA .)"
data=$(dirname "$(find ../data -name Quilo.ini | head -n1)")
[ "$data" != . ] || fail "no Quilo.ini in the per-user folder: $(find ../data)"
data=$(realpath "$data")
roms=$(grep -a '^RomsDir=' "$data/Quilo.ini" | tr -d '\r' | cut -d= -f2-)
head -n1 "$data/Quilo.ini" | grep -qx $'Custom=kept\r' && [ "$(realpath "$roms")" = "$data/Roms" ] ||
  fail "per-user Quilo.ini: $(cat -A "$data/Quilo.ini")"
for d in Roms Saves Patches Multimedia; do [ -d "$data/$d" ] || fail "no $d in the per-user folder"; done

# Nowhere to write at all: the program still runs, on its defaults.
HOME=$PWD/../home XDG_DATA_HOME=/proc/quilo-e2e XDG_RUNTIME_DIR=$PWD/../run start "nowhere to write"
answers_and_stop "nowhere to write"
[ "$(ls -lA --time-style=+%s .)" = "$listing" ] || fail "nowhere to write: the program folder changed: $(ls -lA .)"
echo "e2e bad config: ok"
EOS
