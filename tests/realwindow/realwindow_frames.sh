#!/usr/bin/env bash
# Under a window manager whose caption bar is twice the small one the layout was drawn for
# (openbox with a large title font), the frame goes around the client area: the main window
# idle, playing narrow and playing wide, and the About window, each have the client area
# their controls need, and the About button (the control nearest the bottom right) shows.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

OPENBOX_CONFIG=$(mktemp --suffix=.xml)
# Every title font of the default configuration at 22 points instead of 8.
sed '/<font place="\(Active\|Inactive\)Window">/,/<\/font>/ s|<size>8</size>|<size>22</size>|' \
  /etc/xdg/openbox/rc.xml >"$OPENBOX_CONFIG"
export OPENBOX_CONFIG
start_window_manager
start_program "$1"
wait_until 'ext=$(xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n "s/.*= //p" | tr -d " "); [[ -n $ext ]]' \
  || fail "the window manager set no frame extents"
IFS=, read -r _ _ top _ <<<"$ext"
((top >= 35)) || fail "the caption bar is $top pixels high, not a tall one"
note "a caption bar of $top pixels"

expect_client() {
  wait_client_size "$WID" "$1" "$2" || fail "$3: client area ${CW}x${CH}, expected $1x$2"
}
expect_client 440 276 "idle"
# The About button's bottom-right corner: client 6390 x 4040 twips, drawn in grey and white.
wait_settled "$WID"
screenshot
[[ $(pixel $((CX + 420)) $((CY + 268))) != "255,255,255" ]] || fail "the About button is not inside the client area"
note "idle: 440 x 276, the About button shown"

xdotool windowactivate --sync "$WID" key Return
expect_client 220 342 "playing, narrow"
note "playing narrow: 220 x 342"
xdotool key alt+s
expect_client 440 276 "idle after Stop"
xdotool key alt+d key Return
expect_client 440 342 "playing, wide"
note "playing wide: 440 x 342"
xdotool key alt+s

client_geometry "$WID"
xdotool mousemove $((CX + 395)) $((CY + 258)) click 1
wait_until 'about=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "^Quorvel Picture Puzzle$" | grep -vx "$WID" | head -n 1); [[ -n $about ]]' \
  || fail "the About window did not open"
wait_client_size "$about" 330 272 || fail "About: client area ${CW}x${CH}, expected 330x272"
note "About: 330 x 272"
