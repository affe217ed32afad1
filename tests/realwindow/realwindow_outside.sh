#!/usr/bin/env bash
# Pictures and commands from outside the board, by the desktop's own protocols. Another
# program drags a file, and then a picture's data alone, onto the window (XDND): idle, the
# picture shows in the preview and the copy is written; during a game the drop is refused
# and nothing changes. The clipboard filled by xclip (a PNG's data, a file's address) and
# Ctrl+V load the picture; a clipboard of text is refused in one line, the copy unchanged.
# The context menu opens at the right button on the board and at the Menu key, and its
# entries do what their keys do.
#   realwindow_outside.sh PROGRAM DRAG_SOURCE
source "$(dirname "$0")/lib.sh"
pictures=$(mktemp -d)
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true; rm -rf "$pictures"; remove_test_files' EXIT
drag_source=$2
command -v xclip >/dev/null || { echo "SKIP: xclip is not installed"; exit 77; }

# The main window's client area once it stays in one place at two looks in a row (openbox
# can show a window in passing elsewhere as it maps or resizes it): sets MX MY.
main_window_place() {
  local last= now=
  wait_until 'client_geometry "$WID"; now="$CX,$CY ${CW}x${CH}"; [[ $now == "$last" ]] || { last=$now; false; }' \
    || fail "the main window did not stay in place"
  MX=$CX MY=$CY
}

start_window_manager
start_program "$1"
wait_outer_size "$WID" 442 297
main_window_place
COPY=$PROGRAM_DIR/Image.pic
convert -size 64x64 xc:blue "BMP3:$pictures/blue.bmp"
convert -size 64x64 xc:red "$pictures/red.png"
convert -size 64x64 xc:lime "$pictures/green.png"

# The middle of preview cell 0, and of board cell 5, on the screen.
preview_colour() { screenshot; pixel $((MX + 250)) $((MY + 30)); }
wait_preview() {
  local want=$1
  wait_until '[[ $(preview_colour) == "$want" ]]' || fail "preview cell 0 is $(preview_colour), not $want ($2)"
}
# Keys to the main window once the program has the keyboard (a drag source clicked last may
# hold it).
keys_to_window() {
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID" >/dev/null 2>&1 || true
  wait_until '[[ $(xdotool getwindowfocus getwindowpid 2>/dev/null) == "$PROGRAM_PID" ]]' \
    || fail "the program did not take the keyboard: it is with $(xdotool getwindowfocus getwindowname 2>&1)"
  xdotool key --clearmodifiers "$@"
}

# Another program's window, a press in it and a smooth drag onto board cell 5, released there;
# sets DRAG_RESULT to what the source was told ("copied" or "refused").
drag_from_other_program() {
  local out=$pictures/drag-$RANDOM.out pid source_window sx sy tx=$((MX + 80)) ty=$((MY + 80)) i
  "$drag_source" "$@" >"$out" 2>"$out.log" &
  pid=$!
  wait_until 'source_window=$(xdotool search --onlyvisible --pid "$pid" --name "^drag source$" 2>/dev/null | head -n 1); [[ -n $source_window ]]' \
    || fail "the drag source's window did not show: $(cat "$out.log")"
  wait_settled "$source_window"
  client_geometry "$source_window"
  sx=$((CX + 60)) sy=$((CY + 60))
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  wait_until 'grep -qx dragging "$out"' || fail "the press did not start a drag: $(cat "$out.log")"
  for i in $(seq 1 25); do
    xdotool mousemove $((sx + (tx - sx) * i / 25)) $((sy + (ty - sy) * i / 25))
    sleep 0.03
  done
  sleep 0.3
  xdotool mouseup 1
  wait_until 'grep -qxE "copied|refused" "$out"' || fail "the drag source's drag did not end: $(cat "$out.log")"
  DRAG_RESULT=$(tail -n 1 "$out")
}

# The clipboard served by xclip (in the foreground, ended by the next owner or at the end).
fill_clipboard() {
  local type=$1 file=$2
  xclip -quiet -selection clipboard -t "$type" -i "$file" >/dev/null 2>&1 &
  wait_until 'xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx "$type"' || fail "xclip does not serve $type"
}

# Idle: a file, then a picture's data alone.
drag_from_other_program --file "$pictures/blue.bmp"
[[ $DRAG_RESULT == copied ]] || fail "the dropped file was $DRAG_RESULT"
wait_preview 0,0,255 "a dropped file"
wait_until '[[ -s $COPY ]]' || fail "no copy written after the drop"
[[ $(convert "$COPY" -format '%w %h' info:) == "64 64" ]] || fail "the copy is not the dropped picture"
note "a file dropped from another program: loaded, the copy written"
drag_from_other_program --image "$pictures/red.png"
[[ $DRAG_RESULT == copied ]] || fail "the dropped picture data was $DRAG_RESULT"
wait_preview 255,0,0 "dropped picture data"
copy_colour() { convert "$COPY" -format '%[fx:int(255*p{1,1}.r)],%[fx:int(255*p{1,1}.g)],%[fx:int(255*p{1,1}.b)]' info:; }
wait_until '[[ $(copy_colour) == 255,0,0 ]]' || fail "the copy is not the dropped picture: $(copy_colour)"
note "picture data dropped from another program: loaded, the copy written"

# The clipboard: a PNG's data, a file's address, then text.
fill_clipboard image/png "$pictures/green.png"
keys_to_window ctrl+v
wait_preview 0,255,0 "the clipboard's PNG"
printf 'file://%s\r\n' "$pictures/blue.bmp" >"$pictures/list"
fill_clipboard text/uri-list "$pictures/list"
keys_to_window shift+Insert
wait_preview 0,0,255 "the clipboard's file"
note "the clipboard's picture and file pasted"
cp "$COPY" "$pictures/copy-before"
echo "a line of text" >"$pictures/text"
fill_clipboard UTF8_STRING "$pictures/text"
keys_to_window ctrl+v
wait_other_window '^Quorvel Picture Puzzle$'
box=$FOUND
keys_to_window Return
wait_until '! viewable "$box"' || fail "the refusal's message box did not close"
cmp -s "$COPY" "$pictures/copy-before" || fail "the copy changed with a clipboard of text"
[[ $(preview_colour) == 0,0,255 ]] || fail "the preview changed with a clipboard of text"
note "a clipboard of text refused in a message box, the copy unchanged"

# The context menu at the right button on the board: New Game, the first entry, deals.
xdotool mousemove $((MX + 80)) $((MY + 80)) click 3
wait_until '[[ -n $(unframed_windows) ]]' || fail "no menu at the right button"
xdotool key Down Return
wait_outer_size "$WID" 222 363
main_window_place
note "the right button's menu dealt a game"

# During a game nothing can be dropped: the source is refused and nothing changes.
drag_from_other_program --image "$pictures/red.png"
[[ $DRAG_RESULT == refused ]] || fail "a drop during a game was $DRAG_RESULT"
cmp -s "$COPY" "$pictures/copy-before" || fail "the copy changed with a drop during a game"
outer_geometry "$WID"
[[ ${OW}x${OH} == 222x363 ]] || fail "the window left the game after a drop (${OW}x${OH})"
note "a drop during a game refused, nothing changed"

# The Menu key opens it too; Esc closes it with nothing done.
keys_to_window Menu
wait_until '[[ -n $(unframed_windows) ]]' || fail "no menu at the Menu key"
xdotool key Escape
wait_until '[[ -z $(unframed_windows) ]]' || fail "the menu stayed after Esc"
outer_geometry "$WID"
[[ ${OW}x${OH} == 222x363 ]] || fail "Esc in the menu changed the game (${OW}x${OH})"
note "the Menu key's menu opened and closed"
