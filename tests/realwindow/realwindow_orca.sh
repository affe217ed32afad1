#!/usr/bin/env bash
# What a screen reader says while the game is played: the real program and the real Orca in
# the X server, on a session bus of their own (run inside dbus-run-session), Orca speaking
# through a speech-dispatcher of the test's own whose output module writes each utterance to
# a file instead of a sound card. The deal is chosen (one move from solved) so that the solved
# box comes after one move; a second run of the program is dealt one row-end move from solved,
# for its hint, and loads a picture and a file that is not one.
#   realwindow_orca.sh DEALT_PROGRAM          (PUZZLE_ORCA_WM=mutter: under mutter, not openbox)
# Orca refuses to start beside another Orca of the same user, so runs of this test wait for
# each other, and a tester's own Orca makes the test fail saying so.
source "$(dirname "$0")/lib.sh"
# Orca is ended and waited for before the test ends, so that none of it is left for the next
# run to find (a child not yet reaped still counts as an Orca to Orca itself).
stop_orca() {
  [[ -n ${ORCA_PID:-} ]] || return 0
  kill "$ORCA_PID" 2>/dev/null || true
  local state
  for _ in $(seq 100); do  # ten seconds to end, then it is killed
    state=$(ps -o stat= -p "$ORCA_PID" 2>/dev/null || true)
    [[ -z $state || $state == Z* ]] && break
    sleep 0.1
  done
  kill -9 "$ORCA_PID" 2>/dev/null || true
  wait "$ORCA_PID" 2>/dev/null || true
  ORCA_PID=
}
# Orca's speech-dispatcher, started by Orca for the test, outlives it for a while unless it is
# ended: it and its output module are found by the test's folder on their command lines.
stop_speech() {
  [[ -n ${HOME_DIR:-} ]] || return 0
  pkill -f -- "$HOME_DIR/" 2>/dev/null || true
  for _ in $(seq 50); do
    pgrep -f -- "$HOME_DIR/" >/dev/null || return 0
    sleep 0.1
  done
  pkill -9 -f -- "$HOME_DIR/" 2>/dev/null || true
}
trap 'stop_program; stop_orca; stop_speech; [[ -n ${WM_PID:-} ]] && kill "$WM_PID" 2>/dev/null; kill $(jobs -p) 2>/dev/null || true; rm -rf "${pictures:-}"' EXIT

command -v orca >/dev/null || fail "Orca is not installed (Debian: orca)"
[[ -x /usr/bin/speech-dispatcher ]] || fail "speech-dispatcher is not installed"

# Everything Orca and speech-dispatcher keep, in a folder of the test's own.
HOME_DIR=$(mktemp -d)
export HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/config XDG_CACHE_HOME=$HOME_DIR/cache
export XDG_RUNTIME_DIR=$HOME_DIR/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_RUNTIME_DIR" "$HOME_DIR/orca" "$HOME_DIR/speech-log"
chmod 700 "$XDG_RUNTIME_DIR"
SPOKEN=$HOME_DIR/spoken.txt
: >"$SPOKEN"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogDir "$HOME_DIR/speech-log"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "en"
AudioOutputMethod "libao"
CONF
# The module runs this for every utterance; libao's null driver stands in for a sound card.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $SPOKEN"
AddVoice "en" "MALE1" "default"
CONF
echo "default_driver=null" >"$HOME/.libao"

# One Orca of a user at a time, across suites run side by side: the lock is taken on /tmp
# itself, which every run shares and which no run has to make or leave behind.
exec 9</tmp
flock -w 600 9 || fail "another run of this test held the Orca lock for 10 minutes"
# One that is ending (another run's, just stopped) is given a moment.
others() { pgrep -u "$(id -u)" -x orca | tr '\n' ' ' || true; }
HANG_GUARD=20 wait_until '[[ -z $(others) ]]' \
  || fail "Orca cannot start: another Orca of this user runs (pid $(others)); this test does not end it"

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
if [[ ${PUZZLE_ORCA_WM:-openbox} == mutter ]]; then
  # GNOME's window manager, on the test's session bus; it gives the main window the keyboard
  # the moment a dialog closes.
  mutter --x11 --replace --sm-disable >"$HOME_DIR/mutter.log" 2>&1 &
  WM_PID=$!
  wait_until '[[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]' \
    || fail "mutter did not start: $(cat "$HOME_DIR/mutter.log")"
else
  start_window_manager
fi
orca -u "$HOME_DIR/orca" >"$HOME_DIR/orca.log" 2>&1 &
ORCA_PID=$!
# What was said, as one line (the speech server splits a phrase into sentences).
said() { tr '\n' ' ' <"$SPOKEN" | tr -s ' '; }
heard() { grep -qF -- "$1" <<<"$(said)"; }
# Waits until Orca has said TEXT since the last forget; fails saying what was said instead.
expect_said() {
  local text=$1
  wait_until 'heard "$text"' || fail "Orca did not say \"$text\" $2; it said: $(said)"
}
# Everything said to this program's run is kept too.
RUN_SPOKEN=$HOME_DIR/run-spoken.txt
forget() { cat "$SPOKEN" >>"$RUN_SPOKEN"; : >"$SPOKEN"; }
# The board's summary of the keys, said once in a program's run (How to Play, which lists
# them too, has them as lines of its own, without the stop after each).
keys_said_once() {
  forget
  local times
  times=$(tr '\n' ' ' <"$RUN_SPOKEN" | tr -s ' ' | grep -ao "empty cell into it. H: mark the tile" | wc -l)
  ((times == 1)) || fail "the board's keys were said $times times in one run of the program"
}
HANG_GUARD=60 wait_until 'heard "Screen reader on"' \
  || fail "Orca cannot start: $(kill -0 "$ORCA_PID" 2>/dev/null && echo "it runs but says nothing" || echo "it ended"); its log: $(tail -n 5 "$HOME_DIR/orca.log")"
note "Orca runs and speaks into $SPOKEN"

PROGRAM=$1
PROGRAM_DIR=$(mktemp -d)
cp "$PROGRAM" "$PROGRAM_DIR/"
# The desktop's opener, as the program finds it: it takes every link and writes down which,
# and ends with the status written in OPENER_STATUS (none: 0, opened).
OPENED=$PROGRAM_DIR/opened.txt
OPENER_STATUS=$PROGRAM_DIR/opener-status
mkdir "$PROGRAM_DIR/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexit "$(cat "%s" 2>/dev/null || echo 0)"\n' "$OPENED" "$OPENER_STATUS" >"$PROGRAM_DIR/bin/xdg-open"
chmod +x "$PROGRAM_DIR/bin/xdg-open"
# Starts the program dealt CELLS (its output into LOG), waits for its window and for Orca to
# name it. Sets PROGRAM_PID and WID.
start_dealt() {
  local cells=$1 log=$2
  forget
  : >"$RUN_SPOKEN"
  PATH="$PROGRAM_DIR/bin:$PATH" "$PROGRAM_DIR/$(basename "$PROGRAM")" "$cells" >"$PROGRAM_DIR/$log" 2>&1 &
  PROGRAM_PID=$!
  # A window found may be gone a moment later: the one taken is still there, viewable, at
  # two looks 200 ms apart.
  local tries
  for ((tries = 0; tries < 100; ++tries)); do
    WID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" --name '^Quorvel Picture Puzzle$' | head -n 1 || true)
    [[ -n $WID ]] && viewable "$WID" && sleep 0.2 && viewable "$WID" && break
    WID=
    sleep 0.1
  done
  [[ -n $WID ]] || fail "main window did not appear and stay (dealt $cells)"
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID" \
    || fail "the main window went before it could be given the keyboard (dealt $cells)"
  expect_said "Quorvel Picture Puzzle frame" "when the window opened (dealt $cells)"
}

# Tile 15 beside its home cell, the empty cell in row 4, column 3.
start_dealt 0,1,2,3,4,5,6,7,8,9,10,11,12,13,15 program.log
note "at start: the window's title"

# Enter on Start, where the focus is at start-up, and no Tab: the board takes the focus and
# the deal is said.
forget
xdotool key Return
wait_client_size "$WID" 220 342 || fail "no game dealt (client ${CW}x${CH})"
expect_said "New game. Empty cell: row 4, column 3. 0 moves." "after Enter on Start, with no Tab"
expect_said "Arrow keys: slide the tile beyond the empty cell into it. H: mark the tile to move next." "when the board first took the focus"
note "Enter on Start: $(said)"

forget
xdotool key Up
expect_said "No tile to move from below" "after an arrow key with no tile beyond the empty cell"
sleep 0.5
(( $(grep -c "No tile to move from below" "$SPOKEN") == 1 )) || fail "the refusal was said more than once: $(tr '\n' '|' <"$SPOKEN")"
# Said again on the empty cell, where the reader's focus stays: the table is not introduced again.
heard "table with" && fail "the board was introduced again mid-game: $(said)"
note "a refused key: $(said)"

forget
xdotool key ctrl+z
expect_said "Nothing to undo" "after Ctrl+Z before any move"
heard "table with" && fail "the board was introduced again mid-game: $(said)"

# A review of the screen (Orca's flat review, from the reader's focus on the empty cell in
# row 4): the line above, then the next one. Each cell is read once, with its place.
forget
xdotool key KP_Home
expect_said "Tile 9, row 3, column 1 Tile 10, row 3, column 2 Tile 11, row 3, column 3 Tile 12, row 3, column 4" "reading the line above in flat review"
forget
xdotool key KP_Page_Up
expect_said "Tile 13, row 4, column 1 Tile 14, row 4, column 2 Empty, row 4, column 3 Tile 15, row 4, column 4" "reading the next line in flat review"
note "flat review: $(said)"
# Where am I (Orca's keypad Enter, which the game never sees): the cell, its place in the table.
forget
xdotool key KP_Enter
expect_said "Empty, row 4, column 3" "on where-am-I"
expect_said "column 3 of 4 row 4 of 4" "on where-am-I"
note "where am I: $(said)"
# Orca's review keys on the keypad (NumLock off) are Orca's: its 2 (the current character)
# moves no tile, although Down would (the next step moves it with Down, as the first move).
forget
xdotool key KP_Down
sleep 1
heard "to row" && fail "the keypad's 2 moved a tile under Orca: $(said)"
note "the keypad's 2 under Orca: $(said)"
# Its 8 reads the current line, row 4, and moves no tile either.
forget
xdotool key KP_Up
expect_said "Tile 13, row 4, column 1 Tile 14, row 4, column 2 Empty, row 4, column 3 Tile 15, row 4, column 4" "on the keypad's 8"
sleep 1
heard "to row" && fail "the keypad's 8 moved a tile under Orca: $(said)"
note "the keypad's 8 under Orca: $(said)"

forget
xdotool key Down
expect_said "Tile 11 to row 4, column 3. 1 move." "after the arrow move"
note "a move: $(said)"

forget
xdotool key ctrl+z
expect_said "Undone: tile 11 back to row 3, column 3. 0 moves." "after Ctrl+Z"
forget
xdotool key ctrl+y
expect_said "Redone: tile 11 to row 4, column 3. 1 move." "after Ctrl+Y"
note "undo and redo: said as such"

forget
xdotool key Up
expect_said "Tile 11 to row 3, column 3. 2 moves." "after the move back"

forget
xdotool key t
expect_said "2 moves, " "after T"
note "T: $(said)"

forget
xdotool key h
expect_said "Hint: move tile 15, row 4, column 4, to the left" "after H"
note "the hint: $(said)"

forget
xdotool key Left
expect_said "You Have Solved the Picture Puzzle!!!" "after the solving move"
expect_said "Great Job!!!" "after the solving move"
note "the solved box: $(said)"
wait_other_window '^Great Job'
box=$FOUND
forget
xdotool key Return
wait_until '! viewable "$box"' || fail "the solved box did not close on Enter"
# Back in the main window before its next key.
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
wait_until '[[ $(xdotool getwindowfocus 2>/dev/null) == "$WID" ]]' || fail "the main window did not take the keyboard back"
expect_said "Solved in 3 moves, " "once the solved box closed"
note "the result: $(said)"

forget
xdotool key alt+r
expect_said "New game. Empty cell: row " "after Alt+R"
note "Alt+R: $(said)"

# The menu of commands at the Menu key: its entries heard as the arrows go through them.
forget
xdotool key Menu
xdotool key Down
expect_said "Restart Game" "on the menu's first entry"
forget
xdotool key Down
expect_said "Hint" "on the menu's second entry"
note "the menu: $(said)"
forget
xdotool key Escape
wait_until '[[ $(xdotool getwindowfocus 2>/dev/null) == "$WID" ]]' || fail "the main window did not take the keyboard back after the menu"

# Stopped: no move, the game over. Then the About window, from the idle window's About
# button, reached with Tab.
forget
xdotool key alt+s
wait_client_size "$WID" 440 276 || fail "the game did not stop (client ${CW}x${CH})"
expect_said "Game stopped. No game in progress. Enter deals." "after Alt+S"
forget
# The next Tab only once Orca has spoken of the control this one reached: a busy Orca speaks
# only the newest of focus changes that come faster than it speaks, and would skip a button.
for _ in 1 2 3 4 5 6 7 8; do
  before=$(stat -c %s "$SPOKEN")
  xdotool key Tab
  HANG_GUARD=10 wait_until 'tail -c +$((before + 1)) "$SPOKEN" | tr "\n" " " | grep -qE "push button|check box|table"' || true
  heard "About push button" && break
done
expect_said "About push button" "when Tab reached About"
forget
xdotool key space
expect_said "Quorvel Picture Puzzle dialog" "when About opened"
expect_said "Have questions? Need technical support?" "when About opened"
expect_said "is a trademark of its publisher." "when About opened"
note "About opens: $(said)"
forget
xdotool key Tab
expect_said "https://www.example.com/picture-puzzle/ link" "when Tab reached the web address"
xdotool key Tab
expect_said "Contact us link" "when Tab reached Contact us"
note "the links by Tab: $(said)"
# Enter on the focused link opens ADDRESS and says NEWS, and only that.
#   enter_on_link NEWS ADDRESS
enter_on_link() {
  local news=$1 address=$2
  forget
  xdotool key Return
  expect_said "$news" "after Enter on the link to $address"
  heard "dialog" && fail "the About window was introduced again with the link's news: $(said)"
  wait_until 'grep -qxF "$address" "$OPENED"' || fail "Enter on the link to $address opened nothing: $(cat "$OPENED" 2>/dev/null)"
}
enter_on_link "Writing a mail to support@example.com." "mailto:support@example.com"
forget
xdotool key shift+Tab
expect_said "https://www.example.com/picture-puzzle/ link" "when Shift+Tab went back to the web address"
enter_on_link "Opening the web page https://www.example.com/picture-puzzle/." "https://www.example.com/picture-puzzle/"
note "the links opened: $(said)"
# An opener that answers it has no program for the link (xdg-open's 3): a box says so.
echo 3 >"$OPENER_STATUS"
forget
xdotool key Return
expect_said "No program here opens web pages. The address is https://www.example.com/picture-puzzle/." "when the opener could not open the web address"
note "the opener failing: $(said)"
titled() { xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '^Quorvel Picture Puzzle$' 2>/dev/null | wc -l; }
wait_until '(( $(titled) == 3 ))' || fail "no box beside the main window and About ($(titled) windows of the title)"
xdotool key Return
wait_until '(( $(titled) == 2 ))' || fail "Enter did not close the box, or About went with it ($(titled) windows of the title)"
grep -q "ValueChanged event and no ValueInterface" "$PROGRAM_DIR/program.log" \
  && fail "the toolkit could not give a counter's value: $(grep -m1 ValueInterface "$PROGRAM_DIR/program.log")"
note "no counter without its value interface"
keys_said_once

# A second run of the program, dealt one row-end move from solved: tile 12 in row 4, column 1,
# the empty cell at the end of row 3. Its hint names the key.
stop_program
start_dealt 0,1,2,3,4,5,6,7,8,9,10,12,13,14,15 program2.log
forget
xdotool key Return
wait_client_size "$WID" 220 342 || fail "no game dealt (client ${CW}x${CH})"
expect_said "New game. Empty cell: row 3, column 4. 0 moves." "after Enter on Start in the second run"
forget
xdotool key h
expect_said "Hint: press Left: tile 12 from row 4, column 1 to row 3, column 4." "after H on a row-end move"
note "a row-end hint: $(said)"

# F1: How to Play is read as it opens, its rules and its keys.
forget
xdotool key F1
expect_said "How to Play" "when F1 opened How to Play"
expect_said "Start New Game deals the tiles." "when How to Play opened"
expect_said "T: say the moves and the time" "when How to Play opened"
note "How to Play opens: $(said)"
xdotool key Escape
wait_until '! xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "^How to Play$" >/dev/null 2>&1' \
  || fail "How to Play did not close on Esc"
# The main window has the keyboard again, and the reader with it: the next key is heard.
wait_until '[[ $(xdotool getwindowfocus 2>/dev/null) == "$WID" ]]' \
  || fail "the main window did not take the keyboard back after How to Play (focus on $(xdotool getwindowfocus 2>/dev/null))"
forget
xdotool key t
expect_said "0 moves, " "after T, once How to Play had closed"

# The load's result, after the dialog closes: a picture, then a file that is not one.
pictures=$(mktemp -d)
convert -size 40x30 xc:red "$pictures/sunset.jpg"
echo "this is not a picture" >"$pictures/words.jpg"
xdotool key alt+s
wait_client_size "$WID" 440 276 || fail "the game did not stop (client ${CW}x${CH})"
forget
# Typed at a person's pace: with Orca listening, Qt hands each key to the accessibility bus
# and waits for it there, and keys typed a few tens of milliseconds apart are lost on the way
# (at 5 and 40 ms a key, letters of the name went missing in most runs).
load_through_dialog "$pictures/sunset.jpg" 150
# (The × reaches the speech log as a byte of its own: the size is read around it.)
expect_said "Picture loaded: sunset.jpg, 40 " "after a picture was loaded"
expect_said " 30." "after a picture was loaded"
# The next key on the board is heard: the main window is the active one for the reader too.
forget
xdotool key t
expect_said "No game in progress" "after T, once the dialog had closed on a typed name"
forget
load_through_dialog "$pictures/words.jpg" 150
expect_said "Nothing loaded: not a picture." "after a file that is not a picture was chosen"
note "the loads: said as such"

# The dialog's list, entered from the name box: its first file is heard at once.
open_picture_dialog
forget
xdotool key shift+Tab
expect_said "sunset.jpg" "when the dialog's list took the focus"
note "the dialog's list: $(said)"
xdotool key Escape
wait_until '! viewable "$DIALOG"' || fail "the dialog did not close on Esc"
keys_said_once
stop_orca
