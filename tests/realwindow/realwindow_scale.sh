#!/usr/bin/env bash
# The windows at a display scale, in a real X server under openbox, whose frame does not scale
# with the program: at every scale the client areas are the scale-1 ones in logical pixels
# (the main window 440 x 276 idle, 220 x 342 and 440 x 342 playing, the About window
# 330 x 272), the bottom panel sits where it does at scale 1 (the idle window shows no
# counter row and About stands clear below Exit), and the one-pixel tile borders are drawn
# whole, with no pale remains of the drag image after a move. A window manager's notice of the
# idle size handled after the one of the playing size leaves the playing layout as it was, and
# so does a notice of the narrow size after the window widened.
#   realwindow_scale.sh PROGRAM SCALE LATE_SIZE_REPORT
#   SCALE: 1, 1.5 or 2 (QT_SCALE_FACTOR) or xft192; LATE_SIZE_REPORT: the program that sends
#   a window such a notice
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

start_window_manager
# The resource is set once the window manager holds the server open (the X server forgets
# the root window's properties when its last client leaves).
case $2 in
  xft192) S=2; xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192" ;;
  *) S=$2; export QT_SCALE_FACTOR=$2 ;;
esac
note "scale $2: $S device pixels to the logical pixel"

# Device pixels of a logical length, and the device pixel in the middle of logical pixel $1.
dev() { awk -v v="$1" -v s="$S" 'BEGIN { printf "%d", v * s + 0.5 }'; }
mid() { awk -v v="$1" -v s="$S" 'BEGIN { printf "%d", (v + 0.5) * s }'; }

wait_client() {
  wait_client_size "$1" "$(dev "$2")" "$(dev "$3")" \
    || fail "$4: client area ${CW}x${CH} device pixels, expected $(dev "$2")x$(dev "$3") ($2 x $3 logical)"
}

# Colour of the device pixel in the middle of logical client pixel (x, y) of the main window.
at() { pixel $((CX + $(mid "$1"))) $((CY + $(mid "$2"))); }

# Any dark pixel (a border) in device columns around logical x = $1, at logical y = $2, or
# (with "row") in device rows around logical y = $2 at logical x = $1.
border_at() {
  local kind=$1 x=$2 y=$3 from to i c
  if [[ $kind == column ]]; then from=$(awk -v v="$x" -v s="$S" 'BEGIN{printf "%d", v*s-1}'); to=$(awk -v v="$x" -v s="$S" 'BEGIN{printf "%d", (v+1)*s+1}')
  else from=$(awk -v v="$y" -v s="$S" 'BEGIN{printf "%d", v*s-1}'); to=$(awk -v v="$y" -v s="$S" 'BEGIN{printf "%d", (v+1)*s+1}'); fi
  for ((i = from; i <= to; ++i)); do
    if [[ $kind == column ]]; then c=$(pixel $((CX + i)) $((CY + $(mid "$y"))))
    else c=$(pixel $((CX + $(mid "$x"))) $((CY + i))); fi
    IFS=, read -r r g b <<<"$c"
    (( r < 80 && g < 80 && b < 80 )) && return 0
  done
  return 1
}

# Pixels of a translucent tile left on the white board: pure red and green, blue between the
# tile's 192 and white.
pale_pixels() {
  convert "$SHOT" -crop "$(dev 200)x$(dev 200)+$((CX + $(dev 5)))+$((CY + $(dev 5)))" +repage txt:- \
    | awk -F'[(),]' 'NR > 1 && $2 == 255 && $3 == 255 && $4 > 200 && $4 < 250 { n++ } END { print n + 0 }'
}

check_tile_borders() {
  screenshot
  local t
  for t in 0 4 8 12; do
    border_at column 5 $((5 + 50 * (t / 4) + 25)) || fail "$1: tile $t has no left border"
  done
  for t in 0 1 2 3; do
    border_at row $((5 + 50 * t + 25)) 5 || fail "$1: tile $t has no top border"
  done
  border_at column 205 30 || fail "$1: the board has no right border"
  border_at row 30 205 || fail "$1: the board has no bottom border"
}

start_program "$1"
wait_client "$WID" 440 276 "idle"
note "idle: client ${CW}x${CH}"
check_tile_borders "idle"
screenshot
[[ $(at 20 224) == "255,255,255" ]] || fail "idle: a counter row shows above the panel ($(at 20 224))"
[[ $(at 367 247) == "255,255,255" ]] || fail "idle: About does not stand clear below Exit ($(at 367 247))"
[[ $(at 395 236) != "255,255,255" ]] || fail "idle: Exit is not on the panel"
[[ $(at 395 258) != "255,255,255" ]] || fail "idle: About is not below Exit"
note "idle: no counter row, About clear below Exit, tile borders whole"

xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
xdotool key --window "$WID" Return
wait_client "$WID" 220 342 "playing"
note "playing: client ${CW}x${CH}"
# The size comes before the repaint that fills it, which a loaded machine can hold back for
# longer than the window takes to look settled: wait for the moves row itself.
wait_until 'client_geometry "$WID"; screenshot; [[ $(at 20 225) == "224,224,224" ]]' \
  || fail "playing: the moves row does not show ($(at 20 225), client ${CW}x${CH} at $CX,$CY)"
wait_settled "$WID"
screenshot
check_tile_borders "playing"

# The window manager's notice of the idle size, handled only now: the window keeps the
# playing size and layout.
"$3" "$WID" "$CX" "$CY" "$(dev 440)" "$(dev 276)"
wait_settled "$WID"
wait_until 'client_geometry "$WID"; screenshot; [[ $(at 20 225) == "224,224,224" ]]' \
  || fail "after a late notice of the idle size: the moves row does not show ($(at 20 225))"
[[ "${CW}x${CH}" == "$(dev 220)x$(dev 342)" ]] || fail "after a late notice of the idle size: client ${CW}x${CH}"
note "a late notice of the idle size left the playing layout"

# The first deal leaves cell 4 empty with a tile on cell 5: move it with a drag that passes
# over the empty cell, and look for what the drag image left behind.
x5=$((CX + $(mid 80))); y=$((CY + $(mid 80))); x4=$((CX + $(mid 30)))
drag_through "$x5" "$y" $((x5 - $(dev 20))) "$y" $((x4 + $(dev 10))) "$y" "$x4" "$y"
screenshot
[[ $(at 80 80) == "255,255,255" ]] || fail "after the drag: cell 5 is not empty"
pale=$(pale_pixels)
(( pale == 0 )) || fail "after the drag: $pale pale pixels of the drag image left on the board"
check_tile_borders "after a drag"
note "a drag left the board whole"

xdotool mousemove $((CX + $(mid 20))) $((CY + $(mid 329))) click 1
wait_client "$WID" 440 342 "playing with the picture shown"
note "playing wide: client ${CW}x${CH}"

# A late notice again, now of the narrow playing size: the wide window keeps its size, and the
# right half of it still answers (About, under the preview, opens).
"$3" "$WID" "$CX" "$CY" "$(dev 220)" "$(dev 342)"
wait_settled "$WID"
client_geometry "$WID"
[[ "${CW}x${CH}" == "$(dev 440)x$(dev 342)" ]] || fail "after a late notice of the narrow size: client ${CW}x${CH}"
xdotool mousemove $((CX + $(mid 395))) $((CY + $(mid 258))) click 1
wait_other_window '^Quorvel Picture Puzzle$' "after a late notice of the narrow size: a click on About opened nothing"
note "after a late notice of the narrow size, the wide window's About still opens"
wait_client "$FOUND" 330 272 "About"
note "About: client ${CW}x${CH}"
