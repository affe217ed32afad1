#!/usr/bin/env bash
# The saved copy lives in the program's own folder, found from the program itself, never in
# the folder it was started from: started from elsewhere it shows its own folder's copy; in
# a folder whose name is not valid UTF-8 (Latin-1 bytes), which it cannot name, it keeps the
# copy in the per-user data folder, wherever it was started, and touches neither folder.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

base=$(mktemp -d)
elsewhere="$base/started here"
mkdir "$elsewhere"
convert -size 64x64 xc:red "BMP3:$elsewhere/Image.pic"
convert -size 64x64 xc:lime "BMP3:$base/green.bmp"
stray_copy=$(md5sum <"$elsewhere/Image.pic")

# Starts PROGRAM_DIR/picture-puzzle with the current folder $1; sets PROGRAM_PID, WID, CX, CY.
start_in() {
  (cd "$1" && exec "$PROGRAM_DIR/picture-puzzle" >"$base/program.log" 2>&1) &
  PROGRAM_PID=$!
  WID=
  wait_until 'WID=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "^Quorvel Picture Puzzle$" 2>/dev/null | head -n 1 || true); [[ -n $WID ]]' \
    || fail "main window did not appear"
  wait_outer_size "$WID" 442 297
  wait_settled "$WID"
}
tile0_face() { screenshot; pixel $((CX + 40)) $((CY + 40)); }

start_window_manager

PROGRAM_DIR="$base/program"
mkdir "$PROGRAM_DIR"
cp "$1" "$PROGRAM_DIR/picture-puzzle"
convert -size 64x64 xc:blue "BMP3:$PROGRAM_DIR/Image.pic"
start_in "$elsewhere"
[[ $(tile0_face) == "0,0,255" ]] || fail "started from another folder, it did not show its own folder's copy ($(tile0_face))"
stop_program
note "started from another folder: its own folder's copy"

PROGRAM_DIR="$base/lat1_$(printf '\xe9')t$(printf '\xe9')"
mkdir "$PROGRAM_DIR"
cp "$1" "$PROGRAM_DIR/picture-puzzle"
start_in "$elsewhere"
[[ $(tile0_face) == "255,255,192" ]] || fail "the copy of the folder it was started from was read ($(tile0_face))"
load_through_dialog "$base/green.bmp" 12
# The pieces show in the preview (cell 0 of the preview grid) although no copy could be kept.
wait_until 'screenshot; [[ $(pixel $((CX + 260)) $((CY + 40))) == "0,255,0" ]]' || fail "the chosen picture did not reach the preview"
[[ $(md5sum <"$elsewhere/Image.pic") == "$stray_copy" ]] || fail "the load wrote over the current folder's Image.pic"
[[ $(ls -A "$elsewhere") == "Image.pic" ]] || fail "the load left files in the current folder: $(ls -A "$elsewhere")"
[[ $(ls -A "$PROGRAM_DIR") == "picture-puzzle" ]] || fail "a copy appeared beside the program: $(ls -A "$PROGRAM_DIR")"
[[ -s $USER_COPY ]] || fail "no copy was kept in the per-user folder"
stop_program
note "in a Latin-1 folder, started from another: the copy kept in the per-user folder, no other written"

cp "$elsewhere/Image.pic" "$PROGRAM_DIR/Image.pic"
start_in "$PROGRAM_DIR"
[[ $(tile0_face) == "0,255,0" ]] || fail "started inside its Latin-1 folder, it did not show the per-user copy ($(tile0_face))"
stop_program
note "in a Latin-1 folder, started inside it: the per-user copy shown, the folder's own not read"
