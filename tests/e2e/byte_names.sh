#!/usr/bin/env bash
# Names that are bytes, not text: a ROM folder named "caf\xe9" (Latin-1, not
# valid UTF-8) holding "caf\xe9.nes" and "\xff\xfe.nes". The browser opens in
# it, Organize lists both, Open runs the first; F2 saves its state under the
# ROM's own bytes, RomsDir keeps the folder's bytes, and the saved message
# log shows the names with replacement characters.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
export LC_ALL=C
roms=$'Roms/caf\xe9'
shown=$'Roms/caf\xef\xbf\xbd'
mkdir -p "$roms" Saves Patches Multimedia
rom() { printf 'NES\x1a\x02\x01\x41\x00' > "$roms/$1"; head -c 56 /dev/zero >> "$roms/$1"; }
rom $'caf\xe9.nes'
rom $'\xff\xfe.nes'
printf 'RomsDir=%s\r\nSavesDir=%s\r\nPatchesDir=%s\r\nMultimediaDir=%s\r\n' \
  "$PWD/$roms" "$PWD/Saves" "$PWD/Patches" "$PWD/Multimedia" >Quilo.ini

./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$win")"

menu_choose 306 340 347 || fail "File menu did not open"
until_true '[ "$(pixel_at $((X + 82)) $((Y + 364)))" != 0,0,0 ]' || fail "no ROM browser"
# Both files are listed: the file list's second row (at 16, 200 in the browser) shows green text.
until_true '[ "$(count_colour $((X + 23)) $((Y + 285)) 150 13 0,192,0)" -gt 0 ]' || fail "second file not listed"
xdotool mousemove $((X + 107)) $((Y + 376)) click 1
# Both are valid ROMs: the second row of the organised names shows green text.
until_true '[ "$(count_colour $((X + 223)) $((Y + 117)) 150 13 0,192,0)" -gt 0 ]' || fail "not both organised"
shot byte_names_organised
xdotool mousemove $((X + 263)) $((Y + 110)) click 1
xdotool mousemove $((X + 51)) $((Y + 376)) click 1
until_true "grep -qxF '$PWD/$roms/'$'\r' <(sed -n 's/^RomsDir=//p' Quilo.ini)" ||
  fail "RomsDir: $(grep RomsDir Quilo.ini | cat -A)"

# Running: F2 saves the state under the ROM's own bytes.
state=$'Saves/caf\xe9.QL0'
saved() { xdotool key F2; E2E_DEADLINE=2 wait_until test -s "$state"; }
xdotool windowfocus --sync "$win" 2>/dev/null || true
wait_until saved || fail "no state saved: $(ls Saves | cat -A)"
grep -q '^Saved At ' "$state" || fail "state: $(cat -A "$state")"

wait_until paused_by_esc || fail "Esc did not pause"
menu_choose 392 426 347 || fail "View menu did not open"
until_true '[ "$(pixel_at $((X + 250)) $((Y + 222)))" != 0,0,0 ]' || fail "no message window"
xdotool mousemove $((X + 305)) $((Y + 222)) click 1
log=$'Multimedia/caf\xe9.msg'
until_true "[ -s '$log' ]" || fail "no saved message log: $(ls Multimedia | cat -A)"
grep -qF "Rom \"$PWD/$shown/caf"$'\xef\xbf\xbd'".nes\" loaded."$'\r' "$log" || fail "message log: $(cat -A "$log")"
grep -qF "Saved To \"caf"$'\xef\xbf\xbd'".QL0\"."$'\r' "$log" || fail "message log: $(cat -A "$log")"
kill $pid
echo "e2e byte names: ok"
EOS
