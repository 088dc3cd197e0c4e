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
./quilo & pid=$!
win=$(wait_for_window) || fail "no window"
sleep 0.5
# There is no window manager: Quilo gets the X input focus from us.
xdotool windowfocus --sync "$win"
sleep 0.3
# The message line is at 216, 16 in the window, which is at 298, 305.
[ "$(red_pixels 514 321 120 14)" -eq 0 ] || fail "message line not empty at start"
xdotool key ctrl+r; sleep 0.4
[ "$(red_pixels 514 321 120 14)" -gt 20 ] || fail "Ctrl+R posted nothing"
shot ctrl-r-no-rom

# The message window opens at 17, 86 in the window; its left border strip was black screen.
[ "$(pixel_at 320 430)" = "0,0,0" ] || fail "screen area not black: $(pixel_at 320 430)"
xdotool key ctrl+m; sleep 0.4
[ "$(pixel_at 320 430)" != "0,0,0" ] || fail "Ctrl+M opened no message window"
shot ctrl-m

# Another program has the focus: Quilo sees none of its keys.
xev -geometry 100x100+0+0 >/dev/null & other=$!
for _ in $(seq 50); do
  otherwin=$(xdotool search --onlyvisible --name "^Event Tester$" 2>/dev/null | head -n1 || true)
  [ -n "$otherwin" ] && break; sleep 0.1
done
[ -n "$otherwin" ] || fail "no other window"
xdotool windowfocus --sync "$otherwin"
sleep 0.3
xdotool key ctrl+x; sleep 0.5
kill -0 $pid 2>/dev/null || fail "Ctrl+X typed into another program ended Quilo"
kill $other

xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key ctrl+x
wait_for_exit $pid || fail "still running after Ctrl+X"
echo "e2e shortcuts: ok"
EOS
