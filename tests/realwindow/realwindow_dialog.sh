#!/usr/bin/env bash
# The picture dialog as a user meets it: a full path typed into the name field and Enter load
# the picture and close the dialog (also when the dialog already shows the path's folder), and nothing of it stays on screen (its name completer's
# list included): the next key press reaches the main window. Typed fast, as a paste would
# be, and key by key with a pause. The program stores nothing of the dialog's: no settings
# file of Qt's own in the test's home.
source "$(dirname "$0")/lib.sh"
HOME=$(mktemp -d)
export HOME XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true; rm -rf "$HOME" "${pictures%/g}"; remove_test_files' EXIT

start_window_manager
start_program "$1"
wait_outer_size "$WID" 442 297
# In a folder of a one-letter name: the second load types the full path of a file in the
# folder the dialog already shows.
pictures=$(mktemp -d)/g
mkdir "$pictures"
convert -size 64x64 xc:red "BMP3:$pictures/red.bmp"

# The framed windows of the program on screen.
visible_windows() { xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | sort -u; }

# Tile 0's face: red once it shows the picture's first piece, light yellow with its number.
tile0_face() { screenshot; pixel $((CX + 40)) $((CY + 40)); }

load_by_typing() {
  local delay=$1
  load_through_dialog "$pictures/red.bmp" "$delay"
  # The program loads the picture once the dialog has closed; the copy appears whole when done.
  wait_until '[[ -f $PROGRAM_DIR/Image.pic ]]' || fail "no copy saved (typed with ${delay} ms a key)"
  # A stray popup would show as the program goes on after the dialog: look once the main
  # window has settled.
  wait_settled "$WID"
  local shown stray
  stray=$(unframed_windows)
  [[ -z $stray ]] || fail "left on screen after the dialog closed (typed with ${delay} ms a key): $stray"
  shown=$(visible_windows)
  [[ $shown == "$WID" ]] || fail "windows left on screen besides the main window (typed with ${delay} ms a key): $(
    for w in $shown; do [[ $w == "$WID" ]] || echo -n "$w '$(xdotool getwindowname "$w")' $(xdotool getwindowgeometry "$w" | tr '\n' ' ')"; done)"
}

client_geometry "$WID"
load_by_typing 12
[[ $(tile0_face) == "255,255,192" ]] || fail "the tiles took the picture although the box is clear"
xdotool key alt+p
wait_until '[[ $(tile0_face) == "255,0,0" ]]' || fail "Alt+P after the fast-typed load did not tick the box"
note "typed fast: the dialog left nothing behind and Alt+P ticked the box"

rm -f "$PROGRAM_DIR/Image.pic"
load_by_typing 120
xdotool key alt+p
wait_until '[[ $(tile0_face) == "255,255,192" ]]' || fail "Alt+P after the slowly typed load did not clear the box"
note "typed slowly: the dialog left nothing behind and Alt+P cleared the box"

# Every dialog of the two loads has closed and gone: whatever it kept would be written by now.
stop_program
# (openbox keeps its log there too.)
kept=$(find "$HOME" -type f -not -path "$XDG_CACHE_HOME/openbox/*" -printf '%P\n')
[[ -z $kept ]] || fail "the program wrote in the home: $kept"
note "nothing written in the home"
