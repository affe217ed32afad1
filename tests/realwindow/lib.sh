# Helpers for the tests that run the real program in a real X server (started by xserver.sh)
# under a real window manager, and look at it only as a user would: window geometry from the
# X server, pixels from screenshots, input through xdotool.
# shellcheck shell=bash
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# The per-user data folder (where the copy goes when the program's folder cannot be written)
# is a fresh one for each test, never the tester's own.
# What lib.sh makes for a test, which remove_test_files takes away.
LIB_MADE=()
if [[ -n ${XDG_DATA_HOME_FOR_TEST:-} ]]; then
  export XDG_DATA_HOME=$XDG_DATA_HOME_FOR_TEST
else
  XDG_DATA_HOME=$(mktemp -d)
  export XDG_DATA_HOME
  LIB_MADE+=("$XDG_DATA_HOME")
fi
USER_COPY=$XDG_DATA_HOME/Quorvel/picture-puzzle/Image.pic
note() { echo "-- $*"; }

# Runs the command line given as one string (again each time) until it succeeds, for at most
# HANG_GUARD seconds: a bound that only catches a hang, generous enough for the sanitizer
# build on a slow, loaded machine. Returns 1 if it never did. The string may use the
# caller's local variables, never the caller's positional parameters.
HANG_GUARD=${HANG_GUARD:-30}
wait_until() {
  local deadline=$((SECONDS + HANG_GUARD))
  until eval "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Starts openbox (with the configuration file OPENBOX_CONFIG, if set) and waits until it
# manages the screen; a start that does not take is tried again (twice), each try saying
# what openbox said.
start_window_manager() {
  local log=${TMPDIR:-/tmp}/openbox-$$.log attempt state
  for attempt in 1 2 3; do
    openbox --sm-disable ${OPENBOX_CONFIG:+--config-file "$OPENBOX_CONFIG"} >"$log" 2>&1 &
    WM_PID=$!
    HANG_GUARD=10 wait_until '[[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]' && return 0
    state=$(kill -0 "$WM_PID" 2>/dev/null && echo running || echo ended)
    kill "$WM_PID" 2>/dev/null || true
    note "openbox on $DISPLAY did not manage the screen (try $attempt, $state): $(cat "$log")"
  done
  fail "window manager did not start on $DISPLAY"
}

# Copies the program into a fresh program directory (where its saved picture lives) and
# starts it; sets PROGRAM_DIR, PROGRAM_PID and WID (the main window).
start_program() {
  local exe=$1
  if [[ -z ${PROGRAM_DIR:-} ]]; then
    PROGRAM_DIR=$(mktemp -d)
    LIB_MADE+=("$PROGRAM_DIR")
  fi
  cp "$exe" "$PROGRAM_DIR/picture-puzzle"
  "$PROGRAM_DIR/picture-puzzle" >"$PROGRAM_DIR/program.log" 2>&1 &
  PROGRAM_PID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" --name '^Quorvel Picture Puzzle$' | head -n 1)
  [[ -n $WID ]] || fail "main window did not appear"
}

# Starts a program where it is (ARGS after it), its output in LOG; sets PROGRAM_PID and WID
# (the main window).   start_in_place LOG PROGRAM [ARGS...]
start_in_place() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  PROGRAM_PID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" --name '^Quorvel Picture Puzzle$' | head -n 1)
  [[ -n $WID ]] || fail "main window did not appear"
}

# The program's window of the main window's title other than the main window (About), if
# one shows.
about_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '^Quorvel Picture Puzzle$' 2>/dev/null); do
    [[ $w != "$WID" ]] && { echo "$w"; return 0; }
  done
  return 1
}

# Client area of a window: sets CX CY CW CH (absolute position and size).
client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  CX=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  CY=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  CW=$(awk '/  Width:/ {print $2}' <<<"$info")
  CH=$(awk '/  Height:/ {print $2}' <<<"$info")
}

# Outer rectangle, frame included: sets OX OY OW OH.
outer_geometry() {
  client_geometry "$1"
  local ext
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n $ext ]] || ext=0,0,0,0
  local l r t b
  IFS=, read -r l r t b <<<"$ext"
  OX=$((CX - l)); OY=$((CY - t)); OW=$((CW + l + r)); OH=$((CH + t + b))
}

# Waits until the window's outer size is W x H.
wait_outer_size() {
  local id=$1 want="$2x$3"
  wait_until 'outer_geometry "$id"; [[ "${OW}x${OH}" == "$want" ]]' || fail "outer size is ${OW}x${OH}, expected $want"
}

# Waits until the window's client area is W x H device pixels, in the same place at two looks
# in a row; returns 1 if it never is. (A window manager can show a window in passing at a place
# of its own as it resizes it: openbox, as a fixed size changes, for a moment at the corner of
# its frame.)
wait_client_size() {
  local id=$1 want="$2x$3" last= now=
  wait_until 'client_geometry "$id"; now="$CX,$CY ${CW}x${CH}"; [[ ${CW}x${CH} == "$want" && $now == "$last" ]] || { last=$now; false; }'
}

# Waits for a window of the program named NAME other than the main window; sets FOUND to it.
#   wait_other_window NAME [WHAT_FAILED]
wait_other_window() {
  local name=$1
  FOUND=
  wait_until 'FOUND=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "$name" 2>/dev/null | grep -vx "$WID" | head -n 1 || true); [[ -n $FOUND ]]' \
    || fail "${2:-no window named $name}"
}

# The program's windows on screen that the window manager does not frame (popups, lists,
# menus): top-level windows of the program's class that are mapped, as "id WxH+X+Y" lines.
unframed_windows() {
  local id info
  for id in $(xwininfo -root -children | awk '/"picture-puzzle"\)/ {print $1}'); do
    info=$(xwininfo -id "$id")
    [[ $info == *"Map State: IsViewable"* ]] || continue
    echo "$id $(awk '/-geometry/ {print $2}' <<<"$info")"
  done
}

SHOT=${TMPDIR:-/tmp}/realwindow-$$.png
LIB_MADE+=("$SHOT")

# Takes away what lib.sh made for the test (the per-user data folder, the program's folder,
# the screenshot), for the test's EXIT trap once the program has ended.
remove_test_files() { rm -rf "${LIB_MADE[@]}"; }
screenshot() { import -window root "$SHOT"; }

# Colour of a screen pixel in the last screenshot, as "r,g,b".
pixel() {
  convert "$SHOT" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Checks that pixel ($1,$2) of a fresh screenshot has colour $3 ("r,g,b").
expect_pixel() {
  local x=$1 y=$2 want=$3 got
  screenshot
  got=$(pixel "$x" "$y")
  [[ $got == "$want" ]] || fail "pixel ($x,$y) is $got, expected $want"
}

stop_program() {
  [[ -n ${PROGRAM_PID:-} ]] || return 0
  kill "$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
}

# Centre of board cell $1 on the screen (needs CX CY from client_geometry).
cell_x() { echo $((CX + 5 + 50 * ($1 % 4) + 25)); }
cell_y() { echo $((CY + 5 + 50 * ($1 / 4) + 25)); }

# Drags with the real pointer, button held, through the given screen points.
drag_through() {
  xdotool mousemove "$1" "$2"; sleep 0.1
  xdotool mousedown 1; sleep 0.1
  shift 2
  while (($# >= 2)); do
    xdotool mousemove "$1" "$2"; sleep 0.1
    shift 2
  done
  xdotool mouseup 1
  wait_settled "$WID"
}

# A fingerprint of a screen rectangle (x y w h), grabbed from the screen as it is now.
# (Grabbed straight as raw pixels: three looks 100 ms apart then fit inside one phase of a
# text cursor's blink, which a screenshot written out and read back took too long for.)
region_sum() {
  import -window root -crop "$3x$4+$1+$2" rgb:- | md5sum | cut -d' ' -f1
}

# Waits until a window's pixels have stopped changing: three looks 100 ms apart that agree.
wait_settled() {
  local info x y w h last= same=0 now deadline=$((SECONDS + HANG_GUARD))
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info"); y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/  Width:/ {print $2}' <<<"$info"); h=$(awk '/  Height:/ {print $2}' <<<"$info")
  while ((SECONDS < deadline)); do
    now=$(region_sum "$x" "$y" "$w" "$h")
    if [[ $now == "$last" ]]; then
      ((++same >= 2)) && return 0
    else
      same=0
    fi
    last=$now
    sleep 0.1
  done
  fail "window $1 kept changing"
}

viewable() { [[ $(xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]]; }

# Opens the picture dialog with Alt+L and waits until it has the keyboard and has settled (as
# a user looks before typing). Sets DIALOG.
open_picture_dialog() {
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
  xdotool key alt+l
  wait_other_window '^Load Picture$'
  DIALOG=$FOUND
  wait_until '[[ $(xdotool getwindowfocus 2>/dev/null) == "$DIALOG" ]]' || fail "the dialog did not take the keyboard"
  wait_settled "$DIALOG"
}

# Opens the picture dialog, types PATH into its name field DELAY ms a key, presses Enter and
# waits for the dialog to close. Sets DIALOG.
load_through_dialog() {
  local path=$1 delay=$2
  open_picture_dialog
  xdotool type --delay "$delay" "$path"
  xdotool key Return
  wait_until '! viewable "$DIALOG"' || fail "the dialog did not close (typed with $delay ms a key)"
}
