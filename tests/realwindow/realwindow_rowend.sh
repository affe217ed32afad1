#!/usr/bin/env bash
# Row-end moves by mouse in the real program: a smooth drag (16 pointer motions, button held)
# takes the tile on a row's last cell across the board onto the empty first cell of the next
# row, over the tiles between, and back again; a smooth drag of an ordinary neighbour that
# strays over another tile is still cancelled.
#   realwindow_rowend.sh DEALT_PROGRAM
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

TILE=255,255,192 EMPTY=255,255,255
# A smooth drag from the centre of cell $1 to the centre of cell $3, by way of cell $2's centre
# (the same cell as $1 or $3 for a straight one): 16 motions in all.
smooth_drag() {
  local points=() k x0 y0 x1 y1 x2 y2
  x0=$(cell_x "$1"); y0=$(cell_y "$1"); x1=$(cell_x "$2"); y1=$(cell_y "$2"); x2=$(cell_x "$3"); y2=$(cell_y "$3")
  for k in 1 2 3 4 5 6 7 8; do points+=($((x0 + (x1 - x0) * k / 8)) $((y0 + (y1 - y0) * k / 8))); done
  for k in 1 2 3 4 5 6 7 8; do points+=($((x1 + (x2 - x1) * k / 8)) $((y1 + (y2 - y1) * k / 8))); done
  drag_through "$x0" "$y0" "${points[@]}"
}
face() { screenshot; pixel $(( $(cell_x "$1") + 18 )) $(( $(cell_y "$1") + 18 )); }
expect_board() {  # tile on $1, cell $2 empty
  [[ $(face "$1") == "$TILE" ]] || fail "$3: no tile on cell $1"
  [[ $(face "$2") == "$EMPTY" ]] || fail "$3: cell $2 is not empty"
}

start_window_manager
# Every tile at home but the row's end: cell 4 empty, tile 4 on cell 3's right neighbour 5.
start_in_place /dev/null "$1" 0,1,2,3,5,6,7,8,9,10,11,12,13,14,15
wait_outer_size "$WID" 442 297
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
wait_settled "$WID"
client_geometry "$WID"
expect_board 3 4 "dealt"

smooth_drag 3 3 4
expect_board 4 3 "cell 3 across the board onto cell 4"
note "a smooth drag took the row's last tile onto the next row's first cell"
smooth_drag 4 4 3
expect_board 3 4 "cell 4 back onto cell 3"
note "and back"

smooth_drag 5 1 4
expect_board 5 4 "cell 5 onto cell 4 by way of cell 1"
note "an ordinary neighbour's drag over another tile was cancelled"
smooth_drag 5 5 4
expect_board 4 5 "cell 5 straight onto cell 4"
note "and its straight drag moved it"
