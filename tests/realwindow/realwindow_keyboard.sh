#!/usr/bin/env bash
# The keyboard from the first key: under openbox, mutter (GNOME's window manager, on X) and
# Weston's X server (XWayland) the main window has the keyboard as it opens, so the first
# Enter, sent to whatever window has the keyboard, deals; About, opened, has it too, and Esc
# closes it. The windows ask for no taskbar button and offer no minimise. Under XWayland the
# main window has the keyboard again after Load Picture and How to Play close.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; [[ -n ${WM_PID:-} ]] && kill "$WM_PID" 2>/dev/null; end_session_bus; kill $(jobs -p) 2>/dev/null || true; remove_test_files' EXIT

active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# //p'; }
is_active() { [[ $(active_window) != "" && $(($(active_window))) == "$1" ]]; }

# The first Enter deals; Alt+S stops; About opened by a click has the keyboard and Esc
# closes it. $1 names the desktop.
first_keys() {
  local desktop=$1
  wait_client_size "$WID" 440 276 || fail "$desktop: idle client area ${CW}x${CH}"
  wait_until 'is_active "$WID"' || fail "$desktop: the main window did not get the keyboard (active: $(active_window))"
  xdotool key Return
  wait_client_size "$WID" 220 342 || fail "$desktop: the first Enter dealt no game (client ${CW}x${CH})"
  note "$desktop: the first Enter dealt"
  xdotool key alt+s
  wait_client_size "$WID" 440 276 || fail "$desktop: Alt+S did not stop the game"
  wait_settled "$WID"
  client_geometry "$WID"
  xdotool mousemove $((CX + 395)) $((CY + 258)) click 1  # About
  wait_until 'ABOUT=$(about_window)' || fail "$desktop: About did not open"
  wait_until 'is_active "$ABOUT"' || fail "$desktop: About did not get the keyboard (active: $(active_window))"
  xdotool key Escape
  wait_until '! viewable "$ABOUT"' || fail "$desktop: Esc did not close About"
  wait_until 'is_active "$WID"' || fail "$desktop: the main window did not get the keyboard back from About"
  note "$desktop: About had the keyboard, Esc closed it and gave it back"
}

# Ends the window manager and what it left on the root window, so that the next one is seen
# to manage the screen only once it does.
# mutter runs under dbus-run-session, which ends its bus only when mutter ends first (killed
# itself, it leaves the bus running): WM_PID is mutter, SESSION_PID the session around it.
SESSION_PID=
end_session_bus() {
  [[ -n $SESSION_PID ]] || return 0
  pkill -P "$SESSION_PID" 2>/dev/null || true
  wait "$SESSION_PID" 2>/dev/null || true
  SESSION_PID=
}
end_window_manager() {
  stop_program
  kill "$WM_PID" 2>/dev/null || true
  wait "$WM_PID" 2>/dev/null || true
  WM_PID=
  xprop -root -remove _NET_SUPPORTING_WM_CHECK
  PROGRAM_DIR=
}

no_taskbar_button() {
  local state actions
  state=$(xprop -id "$WID" _NET_WM_STATE)
  [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "$1: the window asks for a taskbar button: $state"
  actions=$(xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS)
  [[ $actions != *MAXIMIZE* ]] || fail "$1: the window manager offers $actions"
  # openbox keeps minimising in the window menu of every window, with no button for it.
  [[ $1 == openbox || $actions != *MINIMIZE* ]] || fail "$1: the window manager offers $actions"
}

start_window_manager
start_program "$1"
first_keys openbox
no_taskbar_button openbox
end_window_manager

# mutter, with a session bus of its own.
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- mutter --x11 --replace --sm-disable >"$XDG_RUNTIME_DIR/mutter.log" 2>&1 &
SESSION_PID=$!
wait_until 'WM_PID=$(pgrep -P "$SESSION_PID" -x mutter); [[ -n $WM_PID ]]' \
  || fail "mutter did not start under its session bus: $(cat "$XDG_RUNTIME_DIR/mutter.log")"
wait_until '[[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]' \
  || fail "mutter did not start: $(cat "$XDG_RUNTIME_DIR/mutter.log")"
start_program "$1"
first_keys mutter
no_taskbar_button mutter
end_window_manager
end_session_bus

# Weston with its X server, nested in this one: the program is an X client of XWayland, the
# keys come from this server's keyboard through Weston.
weston --backend=x11-backend.so --socket=puzzle-keys --width=1024 --height=768 --idle-time=0 --xwayland \
  >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
WM_PID=$!
wait_until '[[ -S $XDG_RUNTIME_DIR/puzzle-keys ]] && grep -q "xserver listening on display" "$XDG_RUNTIME_DIR/weston.log"' \
  || fail "weston did not start its X server: $(cat "$XDG_RUNTIME_DIR/weston.log")"
OUTER_DISPLAY=$DISPLAY
DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$XDG_RUNTIME_DIR/weston.log" | tail -n 1)
export DISPLAY
WAYLAND_DISPLAY=puzzle-keys QT_QPA_PLATFORM=xcb start_program "$1"
# Weston's window manager keeps no _NET_ACTIVE_WINDOW: the keyboard's window is X's focus.
is_active() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
wait_client_size "$WID" 440 276 || fail "XWayland: idle client area ${CW}x${CH}"
wait_until 'is_active "$WID"' || fail "XWayland: the main window did not get the keyboard"
DISPLAY=$OUTER_DISPLAY xdotool key Return
wait_client_size "$WID" 220 342 || fail "XWayland: the first Enter dealt no game (client ${CW}x${CH})"
note "XWayland: the first Enter dealt"

# Load Picture closed by Esc, and by a typed name and Enter, and How to Play closed by Esc:
# Weston hands the keyboard back to the main window itself, a second or two after the other
# window has gone, and the next key acts. Until then no X window has the keyboard and what is
# typed reaches no program: Weston's window manager takes no activation request from a client
# and puts back any focus a client sets, so the program can neither hurry it nor keep a key.
outer_key() { DISPLAY=$OUTER_DISPLAY xdotool "$@"; }
# Opens the window named $1 with the key $2, closes it with the command line $3 ($4 says how).
open_and_close() {
  outer_key key "$2"
  wait_other_window "^$1\$"
  local other=$FOUND closed
  wait_until 'is_active "$other"' || fail "XWayland: $1 did not get the keyboard"
  sleep 0.3  # a look at it before typing
  eval "$3"
  wait_until '! viewable "$other"' || fail "XWayland: $1 did not close ($4)"
  closed=$(date +%s%N)
  wait_until 'is_active "$WID"' || fail "XWayland: the main window did not get the keyboard back after $1 ($4)"
  note "XWayland: the keyboard back $((($(date +%s%N) - closed) / 1000000)) ms after $1 closed ($4)"
}
# Stops the game, opens and closes a window as open_and_close does, and sees the next
# Enter deals.
next_enter_deals_after() {
  outer_key key alt+s
  wait_client_size "$WID" 440 276 || fail "XWayland: Alt+S did not stop the game"
  open_and_close "$@"
  outer_key key Return
  wait_client_size "$WID" 220 342 || fail "XWayland: the first Enter after $1 closed ($4) dealt no game"
  note "XWayland: $1 closed ($4), and the next Enter dealt"
}
next_enter_deals_after "Load Picture" alt+l 'outer_key key Escape' "cancelled with Esc"
pictures=$(mktemp -d)
LIB_MADE+=("$pictures")
convert -size 40x30 xc:red "$pictures/sunset.jpg"
next_enter_deals_after "Load Picture" alt+l 'outer_key type --delay 20 "$pictures/sunset.jpg"; outer_key key Return
  wait_until "[[ -s \$PROGRAM_DIR/Image.pic ]]" || fail "XWayland: the typed picture was not loaded"' "a name typed, and Enter"
next_enter_deals_after "How to Play" F1 'outer_key key Escape' "with Esc"
