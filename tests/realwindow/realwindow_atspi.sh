#!/usr/bin/env bash
# The board as a screen reader reads it from outside the program, through the desktop's
# accessibility bus (AT-SPI): the board's table and its cells, the tiles' names and the move
# counter's value after a move made with an arrow key. Run inside dbus-run-session.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
start_window_manager
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$1"
wait_outer_size "$WID" 442 297
tree() { /usr/bin/python3 "$(dirname "$0")/atspi_tree.py" picture-puzzle; }

shown=$(tree) || fail "the program is not on the accessibility bus"
grep -q '^  frame: Quorvel Picture Puzzle' <<<"$shown" || fail "no main window on the bus"
(( $(grep -c '^      table cell: ' <<<"$shown") == 16 )) || fail "the board's table has no 16 cells"
grep -q '^      table cell: Empty, row 4, column 4 | $' <<<"$shown" || fail "cell 16 is not read as empty, with its place"
grep -q '^      table cell: Tile 12, row 3, column 4 | $' <<<"$shown" || fail "cell 12 is not read with its tile and place"
# A tile is read as its cell: named, but not a second time in a review of the screen.
grep -q 'image: Tile 12, row 3, column 4 |  | not visible$' <<<"$shown" || fail "tile 12 is not named by face and place, or is read beside its cell"
# The preview: one image, not 16 pieces.
(( $(grep -c 'image: No picture loaded' <<<"$shown") == 1 )) || fail "the preview is not one image saying no picture is loaded: $(grep -i preview <<<"$shown")"
grep -qi 'preview piece' <<<"$shown" && fail "the preview's pieces are read one by one"
grep -q 'label: Total Moves | 0' <<<"$shown" || fail "the move counter is not read"
note "idle: board, tiles and counters on the bus"

# The first deal of a run leaves cell 4 (row 2, column 1) empty and tile 6 on cell 5: Left
# slides it over.
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
xdotool key --window "$WID" Return
wait_outer_size "$WID" 222 363
xdotool key Left
wait_until 'shown=$(tree); [[ $shown == *"label: Total Moves | 1"* ]]' || true
grep -q 'label: Total Moves | 1' <<<"$shown" || fail "the move counter does not read 1 after a move: $(grep 'Total Moves' <<<"$shown")"
# (The cell or the tile says the move too, where a screen reader's focus is.)
grep -q '^      table cell: Tile 6, row 2, column 1 | ' <<<"$shown" || fail "row 2, column 1 does not hold tile 6"
grep -q 'image: Tile 6, row 2, column 1 | .* | not visible$' <<<"$shown" || fail "tile 6 is not named by its new place"
# The counters as text, read as they show: the caption and the value.
grep -q 'label: Total Moves | 1 | text: Total Moves 1$' <<<"$shown" || fail "the move counter's text is not \"Total Moves 1\": $(grep 'Total Moves' <<<"$shown")"
grep -qE 'label: Duration \| [0-9:]+ \| text: Duration 0:00:0[0-9]$' <<<"$shown" || fail "the clock's text is not read: $(grep 'Duration' <<<"$shown")"
note "after a key move: the counter reads 1 (its text \"Total Moves 1\") and tile 6 stands in row 2, column 1"

# Rows, columns and indexes outside the board: every call answered, none ends the program.
/usr/bin/python3 "$(dirname "$0")/atspi_table_calls.py" picture-puzzle || fail "out-of-range table calls: $(cat "$PROGRAM_DIR/program.log")"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended after out-of-range table calls"
tree >/dev/null || fail "the program left the accessibility bus"
note "out-of-range table calls answered, the program runs on"
