#!/usr/bin/env bash
# The keyboard poll in the real program: with Quilo focused, Ctrl+R with no
# ROM says so on the message line and Ctrl+M opens the message window; Ctrl+X
# typed while another window has the focus does nothing, and typed into
# Quilo ends it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
run_under_xvfb "$1" <<'EOS'
# Pixels of the message line's red, smoothed text included, in a rectangle of the screen.
red_pixels() {
  import -window root -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    grep -cE '\((1[0-9][0-9]|2[0-9][0-9]),0,0\)' || true
}
message_shown() { [ "$(red_pixels 514 321 120 14)" -gt 20 ]; }
not_black() { ! pixel_is "$1" "$2" "0,0,0"; }

./quilo & pid=$!
win=$(wait_for_window $pid) || fail "no window"
# The window is shown and laid out once its header's separator line is green.
wait_until not_black 400 337 || fail "header never drawn"
# There is no window manager: Quilo gets the X input focus from us.
xdotool windowfocus --sync "$win"
wait_until focused_is "$win" || fail "no focus"
# The message line is at 216, 16 in the window, which is at 298, 305.
message_shown && fail "message line not empty at start"
# The toolkit takes the focus a moment after the X server gives it, and a
# key typed in between is not Quilo's: a key is typed again until it acts.
posted() { xdotool key ctrl+r; E2E_DEADLINE=2 wait_until message_shown; }
wait_until posted || fail "Ctrl+R posted nothing"
shot ctrl-r-no-rom

# The message window opens at 17, 86 in the window; its left border strip was black screen.
pixel_is 320 430 "0,0,0" || fail "screen area not black: $(pixel_at 320 430)"
opened() { xdotool key ctrl+m; E2E_DEADLINE=2 wait_until not_black 320 430; }
wait_until opened || fail "Ctrl+M opened no message window"
shot ctrl-m

# Another program has the focus: Quilo sees none of its keys.
xev -geometry 100x100+0+0 >/dev/null & other=$!
other_window() { xdotool search --onlyvisible --name "^Event Tester$" 2>/dev/null | head -n1 || true; }
has_other() { [ -n "$(other_window)" ]; }
wait_until has_other || fail "no other window"
otherwin=$(other_window)
xdotool windowfocus --sync "$otherwin"
wait_until focused_is "$otherwin" || fail "the other window has no focus"
xdotool key ctrl+x
# The keys went to the other window: Quilo never saw them.
xdotool windowfocus --sync "$win"
wait_until focused_is "$win" || fail "no focus back"
# The one wait for something not to happen: the keyboard poll ticks many
# times a second, so an exit it took from those keys would come well within
# this time, also on a busy machine.
runs_for() {
  local end=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$end" ]; do
    ended "$1" && return 1
    sleep 0.1
  done
  ! ended "$1"
}
runs_for $pid 5 || fail "Ctrl+X typed into another program ended Quilo"
kill $other

exited() { xdotool key ctrl+x; E2E_DEADLINE=2 wait_until ended $pid; }
wait_until exited || fail "still running after Ctrl+X"
echo "e2e shortcuts: ok"
EOS
