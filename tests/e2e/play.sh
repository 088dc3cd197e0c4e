#!/usr/bin/env bash
# Real play, switched on by an EmulationCore line in Quilo.ini, with the
# engine from the build's cache folder and the test game: opened through the
# browser, the screen area shows the game's blues, a held Right turns it to
# joypad 1's Right colour, F2 writes the state line and the machine state,
# Esc pauses with the chickens over the last picture, F4 brings back the
# game as F2 saved it, Release Rom brings the logo back. With the line
# removed, the controllers' mode as before. Skips without the engine or the
# game (fails with QUILO_REQUIRE_ENGINE=1).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build="${2:-build}"
need_engine_and_game "$build"
run_under_xvfb "$1" <<'EOS'
mkdir Roms
cp "$QUILO_PLAY_TEST_ROM" Roms/play_test.nes
# The engine's own folder goes where the test can see it, not in the home folder.
export XDG_DATA_HOME="$PWD/data"
printf 'EmulationCore=%s\r\n' "$QUILO_TEST_CORE" > Quilo.ini

# The middle of the game's picture, in the screen area of the window at 298, 305.
MX=594 MY=548
rgb() { IFS=, read -r R G B <<<"$(pixel_at $MX $MY)"; }
blue_shown() { rgb; [ "$B" -gt $((R + 40)) ]; }
right_shown() { rgb; [ "$R" -gt $((B + 40)) ]; }

./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
grep -q '^Volume' Quilo.ini && fail "a line was added"
menu_choose 306 340 347 || fail "File menu did not open"
wait_until eval '! pixel_is 405 681 0,0,0' || fail "no ROM browser"
xdotool mousemove 360 583 click 1 mousemove 349 681 click 1
wait_until blue_shown || fail "no game picture: $(pixel_at $MX $MY)"
xdotool windowfocus --sync "$win" 2>/dev/null || true

# Right is joypad 1's Right (the arrow key, by default).
xdotool keydown Right
wait_until right_shown || { xdotool keyup Right; fail "holding Right changed nothing: $(pixel_at $MX $MY)"; }
xdotool keyup Right
wait_until blue_shown || fail "releasing Right changed nothing: $(pixel_at $MX $MY)"

state=Saves/play_test.QL0
xdotool key F2
wait_until test -s "$state" || fail "F2 wrote no state"
head -n1 "$state" | grep -qa $'^Saved At .*\r$' || fail "first line: $(head -n1 "$state" | cat -A)"
[ "$(stat -c %s "$state")" -gt $(($(head -n1 "$state" | wc -c) + 1000)) ] || fail "no machine state after the line"
saved=$(md5sum < "$state")
shot play_running

# Esc: paused, the chickens over the last picture.
wait_until paused_by_esc || fail "Esc did not pause"
chickens() { [ "$(count_colour 320 340 540 400 '255,255,255')" -gt 20 ]; }
wait_until chickens || fail "no chickens over the picture"
paused_blue=$(pixel_at $MX $MY)
shot play_paused

# The state comes back. The game's blue moves on every 16 frames, so the
# picture tells the frame: F2 saves frame n; Advance Frame (Ctrl+A) moves the
# blue two steps on; F4 and one frame more show frame n's blue or the next,
# never the one F4 was pressed over.
# The colour most of the screen area shows (the chickens cover a little of it).
main_colour() {
  import -window root -crop 540x400+320+340 +repage -depth 8 -format %c histogram:info:- 2>/dev/null |
    sort -rn | head -n1 | sed -n 's/.*( *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)).*/\1,\2,\3/p'
}
at_save=$(main_colour)
key_posts "$win" F2 || fail "F2 while paused said nothing"
[ "$(md5sum < "$state")" != "$saved" ] || fail "F2 while paused wrote no new state"
saved=$(md5sum < "$state")
colours=("$at_save")
for ((i = 0; i < 80 && ${#colours[@]} < 3; i++)); do
  xdotool key ctrl+a
  now=$(main_colour)
  [ "$now" = "${colours[-1]}" ] || colours+=("$now")
done
[ ${#colours[@]} -eq 3 ] || fail "Advance Frame did not move the blue on twice: ${colours[*]}"
before_load=${colours[2]}
key_posts "$win" F4 || fail "F4 said nothing"
[ "$(md5sum < "$state")" = "$saved" ] || fail "F4 changed the file"
# A frame or two (a key may come before the focus): without the load the
# blue moves on to the fourth.
after_load=$before_load
for ((i = 0; i < 40; i++)); do
  [ "$after_load" = "$before_load" ] || break
  xdotool key ctrl+a
  E2E_DEADLINE=1 wait_until eval '[ "$(main_colour)" != "$before_load" ]' || true
  after_load=$(main_colour)
done
[ "$after_load" != "$before_load" ] || fail "the picture stayed at $before_load after F4 and Advance Frame"
[ "$after_load" = "${colours[0]}" ] || [ "$after_load" = "${colours[1]}" ] ||
  fail "F4 did not bring frame n back: $after_load after ${colours[*]}"
paused_blue=$after_load

# Release Rom (File, second row): the logo back, the picture gone.
menu_choose 306 340 363 || fail "File menu did not open"
# The logo (415 x 114, centred) is the only thing left in the screen area.
logo_back() {
  [ "$(count_colour 320 340 540 400 "$paused_blue")" -eq 0 ] &&
    [ "$(count_colour 320 340 540 400 '0,0,0')" -lt $((540 * 400 - 5000)) ]
}
wait_until logo_back || fail "the picture stayed after Release Rom"
shot play_released
kill $pid
wait $pid 2>/dev/null || true

# Without the line: the controllers' mode, no game picture.
sed -i '/^EmulationCore=/d' Quilo.ini
./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window without the engine line"
menu_choose 306 340 347 || fail "File menu did not open"
wait_until eval '! pixel_is 405 681 0,0,0' || fail "no ROM browser"
xdotool mousemove 360 583 click 1 mousemove 349 681 click 1
# Player 1's A button at 5, 33 of the client: the controller picture.
wait_until eval '! pixel_is $((298 + 5 + 16)) $((305 + 33 + 16)) 0,0,0' || fail "no controllers"
pixel_is $MX $MY 0,0,0 || fail "a game picture without the engine: $(pixel_at $MX $MY)"
kill $pid
echo "e2e play: ok"
EOS
