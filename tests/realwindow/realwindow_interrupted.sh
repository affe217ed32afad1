#!/usr/bin/env bash
# Drags cut short as a player may cut them: Stop pressed during a drag puts the tiles home and
# the release lands nowhere; a window minimised during a drag comes back as it was, with no
# copy of the dragged tile left on the board.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

start_window_manager
start_program "$1"
wait_outer_size "$WID" 442 297
client_geometry "$WID"
idle_board=$(region_sum $((CX + 5)) $((CY + 5)) 201 201)
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"

# Stop during a drag of the tile on cell 11, released over cell 15.
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
xdotool mousemove "$(cell_x 11)" "$(cell_y 11)"; sleep 0.1
xdotool mousedown 1; sleep 0.1
xdotool mousemove $(( $(cell_x 11) + 3 )) "$(cell_y 11)"; sleep 0.1
xdotool key alt+s
wait_outer_size "$WID" 442 297
xdotool mousemove "$(cell_x 15)" "$(cell_y 15)"; sleep 0.1
xdotool mouseup 1
wait_settled "$WID"
expect_pixel "$(cell_x 15)" "$(cell_y 15)" "255,255,255"
[[ $(region_sum $((CX + 5)) $((CY + 5)) 201 201) == "$idle_board" ]] || fail "the idle board changed after a drag released past Stop"
note "Stop during a drag: the release moved nothing"

# Minimised during a drag, released, restored.
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
from=
for c in 5 6 9 10; do
  screenshot
  [[ $(pixel $(( $(cell_x $c) + 18 )) $(( $(cell_y $c) + 18 ))) == "255,255,192" ]] && { from=$c; break; }
done
[[ -n $from ]] || fail "no tile found on the inner cells"
dealt_board=$(region_sum $((CX + 5)) $((CY + 5)) 201 201)
xdotool mousemove "$(cell_x "$from")" "$(cell_y "$from")"; sleep 0.1
xdotool mousedown 1; sleep 0.1
xdotool mousemove $(( $(cell_x "$from") + 6 )) $(( $(cell_y "$from") + 4 )); sleep 0.1
xdotool windowminimize --sync "$WID"
xdotool mouseup 1; sleep 0.2  # the release goes to a minimised window: nothing to see until restored
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowmap --sync "$WID"
wait_until '[[ $(region_sum $((CX + 5)) $((CY + 5)) 201 201) == "$dealt_board" ]]' || {
  [[ -n ${KEEP_SHOT:-} ]] && cp "$SHOT" "$KEEP_SHOT"
  fail "the board differs from before the drag after the window came back"
}
note "minimised during a drag: the board came back whole"
