#!/usr/bin/env bash
# Where the keyboard's focus goes in the real program: a click on Stop Game leaves it on the
# default button, so the next Enter deals a new game (it used to end the program); in the
# narrow playing window Tab never reaches the buttons beyond its right edge, so a Space after
# any number of Tabs presses only something the player can see; a modified arrow moves no
# focus.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

alive() { kill -0 "$PROGRAM_PID" 2>/dev/null; }
activate() { xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"; }
no_about() {
  ! xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "About" 2>/dev/null | grep -qvx "$WID"
}

start_window_manager
start_program "$1"
wait_outer_size "$WID" 442 297
activate

# Stop clicked, then Enter: a new deal, not the end.
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
client_geometry "$WID"
xdotool mousemove $((CX + 158)) $((CY + CH - 41)) click 1   # Stop Game
wait_outer_size "$WID" 442 297
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
alive || fail "Enter after a click on Stop Game ended the program"
# And Space, which presses the button that has the focus.
client_geometry "$WID"
xdotool mousemove $((CX + 158)) $((CY + CH - 41)) click 1
wait_outer_size "$WID" 442 297
xdotool key --window "$WID" space
wait_outer_size "$WID" 222 363
alive || fail "Space after a click on Stop Game ended the program"
note "Stop clicked, Enter and Space dealt again"

# A modified arrow walks no focus: Shift+Right then Space still presses Restart Game, which
# deals anew and stays in the playing window.
# The board's pixels before and after tell whether a new game was dealt.
wait_settled "$WID"
client_geometry "$WID"
dealt=$(region_sum $((CX + 5)) $((CY + 5)) 200 200)
xdotool key --window "$WID" shift+Right alt+Right shift+Left
xdotool key --window "$WID" space
wait_until '[[ $(region_sum $((CX + 5)) $((CY + 5)) 200 200) != "$dealt" ]]' \
  || fail "Space after modified arrows dealt no new game"
wait_outer_size "$WID" 222 363
alive || fail "Space after modified arrows ended the program"
no_about || fail "Space after modified arrows opened About"
note "modified arrows left the focus on Restart Game"

# Tab k times, then Space, from a fresh deal: whatever is pressed is in view.
for k in 1 2 3 4 5 6 7 8; do
  stop_program
  PROGRAM_DIR=
  start_program "$1"
  wait_outer_size "$WID" 442 297
  activate
  xdotool key --window "$WID" Return
  wait_outer_size "$WID" 222 363
  for ((i = 0; i < k; ++i)); do xdotool key --window "$WID" Tab; done
  xdotool key --window "$WID" space
  sleep 0.5
  alive || fail "Tab x$k, Space ended the program in the narrow window"
  no_about || fail "Tab x$k, Space opened About from beyond the window's edge"
done
note "Tab x1..8 then Space pressed nothing out of view"
