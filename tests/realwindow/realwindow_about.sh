#!/usr/bin/env bash
# The About window in the real program: it opens beside the main window; closing the main
# window from its caption bar leaves it open and the program running until it is closed too;
# Exit ends the program with it open.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

wait_about() {
  wait_until 'ABOUT=$(about_window)' || fail "About window did not appear"
}
wait_exit() {
  wait_until '! kill -0 "$PROGRAM_PID" 2>/dev/null' || fail "the program did not end"
}

start_window_manager
start_program "$1"
wait_outer_size "$WID" 442 297
# The About button: client 5475..6390 x 3725..4040 twips.
xdotool mousemove $((CX + 395)) $((CY + 258)) click 1
wait_about
client_geometry "$ABOUT"
[[ "${CW}x${CH}" == 330x272 ]] || fail "About client area ${CW}x${CH}"
expect_pixel $((CX + 5)) $((CY + 5)) "255,255,255"
note "About window open"

# Close the main window from its caption bar: the About window and the program go on.
# Alt+F4 goes to the window with the keyboard: the main window takes it first (asked again
# until it has it, as a click on its caption would give it).
active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# //p'; }
wait_until 'xdotool windowactivate "$WID" >/dev/null 2>&1; a=$(active); [[ -n $a && $((a)) == "$WID" ]]' \
  || fail "the main window did not take the keyboard (active: $(active))"
xdotool key alt+F4 2>/dev/null || true
wait_until '! viewable "$WID"' || fail "the main window did not close"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended with the About window open"
about_window >/dev/null || fail "the About window closed with the main window"
# OK closes it, and with no window left the program ends.
client_geometry "$ABOUT"
xdotool mousemove $((CX + 150)) $((CY + 203)) click 1
wait_exit
note "closing the last window ended the program"

# Exit with the About window open ends the program at once.
PROGRAM_DIR=
start_program "$1"
wait_outer_size "$WID" 442 297
xdotool mousemove $((CX + 395)) $((CY + 258)) click 1
wait_about
xdotool mousemove $((CX + 395)) $((CY + CH - 56 + 15)) click 1
wait_exit
note "Exit ended the program with the About window open"
