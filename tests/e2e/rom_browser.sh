#!/usr/bin/env bash
# A Roms folder of generated files, ROMs and not, with lower- and
# upper-case extensions. File > Load Rom through the menu, the hover text
# stays up while the pointer moves within a row, Organize (by
# mapper, the browser's default), open the first organised entry: RomsDir
# names the organised folder and the saved message log holds the message.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
# An iNES header with the given control byte, then a little body.
rom() { printf "NES\\x1a\\x02\\x01\\x$(printf %02x "$2")\\x00" > "Roms/$1"; head -c 56 /dev/zero >> "Roms/$1"; }
mkdir Roms
rom "a Alpha.NES" 0x41
rom "b Bravo.nes" 0x10
rom "c Charlie.Nes" 0x01
rom "e Ünïcode.nes" 0x11
echo "not a rom" > "Roms/d Delta.nes"

./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$win")"

menu_choose 306 340 347 || fail "File menu did not open"
# The browser lies at 7, 72; its Organize button at 72, 288 in it, 57 x 33.
until_true '[ "$(pixel_at $((X + 82)) $((Y + 364)))" != 0,0,0 ]' || fail "no ROM browser"
shot rom_browser
# Hover text: resting on the first file shows it in a window of its own;
# moving a few pixels to and fro within the row keeps it up for 2 s.
tip_shown() { [ "$(xdotool search --all --pid $pid --onlyvisible --name '' 2>/dev/null | wc -l)" -ge 2 ]; }
xdotool mousemove $((X + 40)) $((Y + 276)) mousemove $((X + 42)) $((Y + 277))
wait_until tip_shown || fail "no hover text over the first file"
watch_end=$((${EPOCHREALTIME/./} + 2000000)) dx=3
while [ "${EPOCHREALTIME/./}" -lt "$watch_end" ]; do
  xdotool mousemove_relative -- "$dx" 0
  dx=$((-dx))
  tip_shown || fail "the hover text went off while the pointer moved within its row"
done
xdotool mousemove $((X + 107)) $((Y + 376)) click 1
# Organised: the first row of the game names (216, 32 in the browser) shows green text.
until_true '[ "$(count_colour $((X + 223)) $((Y + 104)) 150 13 0,192,0)" -gt 0 ]' || fail "nothing organised"
shot rom_organised
xdotool mousemove $((X + 263)) $((Y + 110)) click 1
# "Open File" at 16, 288 in the browser.
xdotool mousemove $((X + 51)) $((Y + 376)) click 1

until_true "grep -qx 'RomsDir=$PWD/Roms/'$'\r' Quilo.ini" || fail "RomsDir: $(grep RomsDir Quilo.ini | cat -A)"

# A running ROM hides the menus; Esc, with the input focus on Quilo, pauses it.
xdotool windowfocus --sync "$win" 2>/dev/null || true
wait_until paused_by_esc || fail "Esc did not pause"
menu_choose 392 426 347 || fail "View menu did not open"
# "Save Messages to Text" at 224, 128 in the message window at 17, 86; 129 x 17.
until_true '[ "$(pixel_at $((X + 250)) $((Y + 222)))" != 0,0,0 ]' || fail "no message window"
xdotool mousemove $((X + 305)) $((Y + 222)) click 1
log="Multimedia/c Charlie.msg"
until_true "[ -s '$log' ]" || fail "no saved message log"
grep -qF "Rom \"$PWD/Roms/c Charlie.Nes\" loaded." "$log" || fail "message log: $(cat "$log")"
shot rom_messages
kill $pid
echo "e2e rom browser: ok"
EOS
