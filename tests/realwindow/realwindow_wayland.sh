#!/usr/bin/env bash
# The program on Wayland, natively: Weston (its X11 backend, in Xvfb) as the compositor and
# Qt's Wayland platform. The window shows its whole layout, a maximise from its title bar
# leaves the program running and the window as it was, and a game plays from the keyboard from
# the first key, with no click to give the window the keyboard.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; [[ -n ${WESTON_PID:-} ]] && kill "$WESTON_PID" 2>/dev/null; kill $(jobs -p) 2>/dev/null || true' EXIT
here=$(dirname "$0")
read -r SW SH < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=puzzle-test --width="$SW" --height="$SH" --idle-time=0 \
  >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
WESTON_PID=$!
wait_until '[[ -S $XDG_RUNTIME_DIR/puzzle-test ]]' || fail "weston did not start: $(cat "$XDG_RUNTIME_DIR/weston.log")"

PROGRAM_DIR=$(mktemp -d)
cp "$1" "$PROGRAM_DIR/picture-puzzle"
WAYLAND_DISPLAY=puzzle-test QT_QPA_PLATFORM=wayland "$PROGRAM_DIR/picture-puzzle" >"$PROGRAM_DIR/program.log" 2>&1 &
PROGRAM_PID=$!
find_client() { xdotool mousemove 0 0; screenshot; read -r CX CY CW CH < <(python3 "$here/find_board.py" "$SHOT" "$SW" "$SH"); }
wait_until 'find_client' || fail "the window did not show its board: $(cat "$PROGRAM_DIR/program.log")"
alive() { kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended: $(cat "$PROGRAM_DIR/program.log")"; }
whole_layout() {
  find_client
  [[ "${CW}x${CH}" == 440x276 ]] || fail "the client area is ${CW}x${CH}, not the layout's 440x276 ($1)"
}
whole_layout "as it opens"
note "Wayland: the client area is the layout's 440 x 276"

# The window has the keyboard as it opens: the first Enter deals, with no click.
moves() { region_sum $((CX + 156)) $((CY + 221)) 49 19; }
xdotool key Return
wait_until 'screenshot; [[ $(pixel $((CX + 100)) $((CY + 230))) != "255,255,255" ]]' || fail "Enter started no game"
sleep 0.3
before=$(moves)
xdotool key Up Down Up
wait_until '[[ $(moves) != "$before" ]]' || fail "the key moves were not counted"
alive
note "a game on Wayland: Enter deals, the arrow keys move and are counted"

# Back to idle, then Qt's title bar's maximise.
xdotool key alt+s
wait_until 'find_client && [[ "${CW}x${CH}" == 440x276 ]]' || fail "Stop did not bring back the idle window"
# Qt's title bar: the maximise button, left of the close button at the right end.
xdotool mousemove $((CX + 403)) $((CY - 14)) click 1
sleep 1
alive
wait_until 'find_client && [[ "${CW}x${CH}" == 440x276 ]]' || true
whole_layout "after a maximise"
note "a maximise from the title bar: the program runs on, the window as it was"

