#!/usr/bin/env bash
# The program under limits as a user meets them: Load Picture opens and is painted, a picture
# typed into it loads (or is refused with a message), and Ctrl+Q ends the program at once,
# under an address-space limit of 150 MB and with every new thread refused once the window is
# up. With fewer threads to be had at start-up than the program needs, it says so in one line
# and ends with status 1; with just enough, it plays (a user's process limit, which root does
# not feel: as root the program is run as the user nobody).
#   realwindow_limits.sh PROGRAM THREAD-REFUSING-LIBRARY
source "$(dirname "$0")/lib.sh"
refuser=$2
HOME=$(mktemp -d)
export HOME XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
chmod 755 "$HOME"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true; rm -rf "$HOME"; remove_test_files' EXIT

start_window_manager
pictures=$HOME/pictures
mkdir -p "$pictures"
convert -size 640x480 gradient:red-blue "$pictures/photo.jpg"
chmod -R a+rX "$HOME"

# The dialog's pixels: a window never painted is one colour.
colours() { import -window "$1" -format '%k' info:; }

# Loads the picture through the dialog, which must be painted, and ends the program with
# Ctrl+Q. The load either keeps a copy or shows a message, which Return closes.
load_then_quit() {
  local what=$1
  open_picture_dialog
  (($(colours "$DIALOG") > 8)) || fail "$what: the dialog was never painted ($(colours "$DIALOG") colours)"
  xdotool type --delay 12 "$pictures/photo.jpg"
  xdotool key Return
  wait_until '! viewable "$DIALOG"' || fail "$what: the dialog did not close"
  local message=
  wait_until '[[ -f $PROGRAM_DIR/Image.pic ]] || message=$(about_window)' || fail "$what: neither a copy nor a message"
  if [[ -n $message ]]; then
    note "$what: the load was refused with a message"
    xdotool windowactivate --sync "$message" >/dev/null 2>&1 || true
    xdotool key Return
    wait_until '! viewable "$message"' || fail "$what: the message did not close"
  else
    note "$what: the picture loaded and its copy was kept"
  fi
  wait_settled "$WID"
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
  xdotool key ctrl+q
  wait_until '! kill -0 "$PROGRAM_PID" 2>/dev/null' || fail "$what: Ctrl+Q did not end the program"
  wait "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID=
  note "$what: Ctrl+Q ended the program"
}

fresh_program_folder() {
  PROGRAM_DIR=$(mktemp -d)
  LIB_MADE+=("$PROGRAM_DIR")
  cp "$1" "$PROGRAM_DIR/picture-puzzle"
  chmod 755 "$PROGRAM_DIR"
}

# AddressSanitizer reserves terabytes of address space at start: its build cannot run under
# an address-space limit at all.
if grep -qa "AddressSanitizer" "$1"; then
  note "150 MB of address space: not tried in the sanitizer's build"
else
  fresh_program_folder "$1"
  start_in_place "$PROGRAM_DIR/program.log" bash -c 'ulimit -v 150000 && exec "$0"' "$PROGRAM_DIR/picture-puzzle"
  load_then_quit "150 MB of address space"
fi

fresh_program_folder "$1"
refuse=$HOME/refuse-threads
start_in_place "$PROGRAM_DIR/program.log" env PUZZLE_REFUSE_THREADS="$refuse" LD_PRELOAD="$refuser" \
  ASAN_OPTIONS=verify_asan_link_order=0 "$PROGRAM_DIR/picture-puzzle"
wait_settled "$WID"
touch "$refuse"
load_then_quit "threads refused once the window is up"
rm -f "$refuse"

# A display that lets the program's own check through and refuses Qt's connection after it:
# one line and status 1, not Qt's abort.
coproc REFUSING { exec python3 "$(dirname "$0")/refusing_display.py" "${DISPLAY#:}"; }
read -r -u "${REFUSING[0]}" refusing_display
err=$(DISPLAY=$refusing_display timeout 20 "$1" 2>&1 >/dev/null) && status=0 || status=$?
exec {REFUSING[1]}>&-
wait "$REFUSING_PID" 2>/dev/null || true
((status == 1)) || fail "a display refusing Qt's connection: exit status $status, expected 1 (said: $err)"
(($(wc -l <<<"$err") == 1)) || fail "a display refusing Qt's connection: more than one line: $err"
[[ $err == *"window system"* ]] || fail "a display refusing Qt's connection: the message does not say so: $err"
note "a display refusing Qt's connection: $err"

# A user's process limit: each thread counts. Root does not feel it, so root runs the program
# as nobody; a plain user has processes of its own, which the limit also counts.
if ((EUID == 0)); then
  mkdir -m 700 "$HOME/runtime-nobody"
  chown 65534 "$HOME/runtime-nobody"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$HOME" XDG_RUNTIME_DIR="$HOME/runtime-nobody")
  for limit in 1 2 3 4 5 6; do
    err=$(timeout 20 "${as_user[@]}" prlimit --nproc="$limit" "$1" 2>&1 >/dev/null) && status=0 || status=$?
    ((status == 1)) || fail "--nproc $limit: exit status $status, expected 1 (said: $err)"
    (($(wc -l <<<"$err") == 1)) || fail "--nproc $limit: more than one line on standard error: $err"
    [[ $err == *"thread"* ]] || fail "--nproc $limit: the message does not name the threads: $err"
  done
  note "--nproc 1 to 6: $err"
  fresh_program_folder "$1"
  chown 65534 "$PROGRAM_DIR"
  start_in_place "$PROGRAM_DIR/program.log" "${as_user[@]}" prlimit --nproc=7 "$PROGRAM_DIR/picture-puzzle"
  load_then_quit "--nproc 7"
else
  note "not root: the process limits are not tried (they need another user to run as)"
fi
echo "limits check passed"
