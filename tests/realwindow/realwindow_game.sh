#!/usr/bin/env bash
# A game in the real program: Enter deals and switches to the tall, narrow playing window;
# the clock runs on screen; a legal drag moves a tile and a drag onto a far cell is cancelled;
# at the screen's bottom edge the window grows upward.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

start_window_manager
start_program "$1"
wait_outer_size "$WID" 442 297
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
note "playing: outer ${OW}x${OH}"
OX0=$OX; OY0=$OY
deal0=$(region_sum $((CX + 5)) $((CY + 5)) 201 201)

# The clock's label (client 155..206 x 250..271) changes.
clock0=$(region_sum $((CX + 156)) $((CY + 251)) 49 19)
wait_until '[[ $(region_sum $((CX + 156)) $((CY + 251)) 49 19) != "$clock0" ]]' || fail "the clock did not change on screen"

# The first deal of every run leaves cell 4 empty, with the tile "6" on cell 5.
expect_pixel "$(cell_x 4)" "$(cell_y 4)" "255,255,255"
expect_pixel $(( $(cell_x 5) + 18 )) $(( $(cell_y 5) + 18 )) "255,255,192"
moves0=$(region_sum $((CX + 156)) $((CY + 221)) 49 19)

drag_through "$(cell_x 5)" "$(cell_y 5)" $(( $(cell_x 5) - 20 )) "$(cell_y 5)" "$(cell_x 4)" "$(cell_y 4)"
expect_pixel $(( $(cell_x 4) + 18 )) $(( $(cell_y 4) + 18 )) "255,255,192"
expect_pixel "$(cell_x 5)" "$(cell_y 5)" "255,255,255"
[[ $(region_sum $((CX + 156)) $((CY + 221)) 49 19) != "$moves0" ]] || fail "the move was not counted"
note "legal move made"

# Cell 0 is no neighbour of the empty cell 5: the drag is cancelled and nothing moves.
moves1=$(region_sum $((CX + 156)) $((CY + 221)) 49 19)
drag_through "$(cell_x 0)" "$(cell_y 0)" "$(cell_x 5)" "$(cell_y 5)"
expect_pixel "$(cell_x 5)" "$(cell_y 5)" "255,255,255"
expect_pixel $(( $(cell_x 0) + 18 )) $(( $(cell_y 0) + 18 )) "255,255,192"
[[ $(region_sum $((CX + 156)) $((CY + 221)) 49 19) == "$moves1" ]] || fail "a cancelled drag was counted"
note "far drag cancelled"

# Ticking the display option widens the window at once, keeping its top-left corner.
xdotool mousemove $((CX + 20)) $((CY + CH - 56 + 43)) click 1
wait_outer_size "$WID" 442 363
(( OX == OX0 && OY == OY0 )) || fail "the window moved when it widened"
note "display option widened the window"

# A fresh start of the program deals the same first arrangement again.
stop_program
PROGRAM_DIR=
start_program "$1"
wait_outer_size "$WID" 442 297
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
[[ $(region_sum $((CX + 5)) $((CY + 5)) 201 201) == "$deal0" ]] || fail "a new start dealt another first game"
note "a new start dealt the same first game"

# Moved down to the screen's bottom edge, the window grows at Start by moving up just enough:
# its whole frame stays on the screen.
read -r SW SH < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
xdotool key --window "$WID" alt+s
wait_outer_size "$WID" 442 297
xdotool windowmove "$WID" 300 $((SH - OH + (CY - OY)))
wait_until 'outer_geometry "$WID"; ((OY + OH == SH))' || fail "the window was not moved to the bottom edge: $OX,$OY ${OW}x${OH}"
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
wait_until 'outer_geometry "$WID"; ((OY + OH <= SH && OY >= 0))' || fail "the grown window left the screen: $OX,$OY ${OW}x${OH} on ${SW}x${SH}"
((OY + OH == SH)) || fail "the grown window moved further than it had to: $OX,$OY ${OW}x${OH}"
note "at the bottom edge the grown window moved up to stay on the screen"
