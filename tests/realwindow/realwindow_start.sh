#!/usr/bin/env bash
# The program starts as a user sees it: a centred tool window of 6630 x 4455 twips outer size
# (442 x 297 pixels), frame included, with the board, its tiles and its shadows.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

start_window_manager
start_program "$1"
wait_outer_size "$WID" 442 297
note "outer ${OW}x${OH} at ${OX},${OY}; client ${CW}x${CH} at ${CX},${CY}"

read -r SW SH < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
(( OX == (SW - OW) / 2 || OX == (SW - OW + 1) / 2 )) || fail "not centred across: $OX"
(( OY == (SH - OH) / 2 || OY == (SH - OH + 1) / 2 )) || fail "not centred down: $OY"

# A fixed tool window: no taskbar or pager entry, neither resized nor maximised (openbox keeps
# minimising in its window menu for every window, but shows no button for it).
xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the window asks for a taskbar button"
actions=$(xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS)
[[ $actions != *MAXIMIZE* && $actions != *RESIZE* ]] || fail "the window offers $actions"
xprop -id "$WID" WM_NORMAL_HINTS | grep -q "program specified minimum size: ${CW} by ${CH}" \
  || fail "window can be resized"

# Tile 1's face is light yellow; the board's shadow shows grey right of the board.
expect_pixel $((CX + 40)) $((CY + 40)) "255,255,192"
expect_pixel $((CX + 208)) $((CY + 100)) "128,128,128"
# The empty cell (15) is white, the About button's face is not: a button of its own, drawn
# over the white window at Left 5475, Top 3725 twips (365, 248 pixels), 61 x 21 pixels.
expect_pixel $((CX + 180)) $((CY + 180)) "255,255,255"
screenshot
face=$(pixel $((CX + 370)) $((CY + 252)))
[[ $face != "255,255,255" ]] || fail "the About button shows no face of its own at (370, 252)"
[[ $(pixel $((CX + 362)) $((CY + 252))) == "255,255,255" ]] || fail "the window is not white left of the About button"
note "start-up window as specified"
