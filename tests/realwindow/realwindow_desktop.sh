#!/usr/bin/env bash
# What a Linux desktop expects of the program: the window names the desktop entry it belongs
# to (WM_CLASS is the entry's StartupWMClass) and carries its icon in every size; Ctrl+Q
# quits; a dark desktop theme leaves the windows as they are on the default one; installed
# where its folder cannot be written (a read-only mount), the program keeps the copy in the
# per-user data folder and shows it again at the next start.
#   realwindow_desktop.sh PROGRAM DESKTOP_ENTRY
source "$(dirname "$0")/lib.sh"
trap 'stop_program; [[ -n ${READONLY:-} ]] && umount "$READONLY" 2>/dev/null; kill $(jobs -p) 2>/dev/null || true' EXIT
entry=$2

start_window_manager
start_program "$1"
wait_outer_size "$WID" 442 297
wm_class=$(xprop -id "$WID" WM_CLASS | sed -n 's/.*= //p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $startup_class && $wm_class == *"\"$startup_class\""* ]] \
  || fail "WM_CLASS $wm_class does not name the entry's StartupWMClass '$startup_class'"
icons=$(xprop -id "$WID" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -d 'Icon ()' | sort -n | uniq | tr '\n' ' ')
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128; do  # Qt leaves out 256 (a property too large for X)
  [[ " $icons" == *" $size "* ]] || fail "the window icon has no $size image (has: $icons)"
done
note "the window names its desktop entry ($wm_class) and carries icons of $icons"

# The main window idle, then the About window (opened with its button) beside it: each
# window's client area, settled, as a fingerprint.
both_windows() {
  local about
  xdotool mousemove 0 0  # no control under the pointer
  client_geometry "$WID"
  wait_settled "$WID"
  region_sum "$CX" "$CY" "$CW" "$CH"
  xdotool mousemove $((CX + 395)) $((CY + 258)) click 1
  wait_until 'about=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name "^Quorvel Picture Puzzle$" | grep -vx "$WID" | head -n 1); [[ -n $about ]]' \
    || fail "the About window did not open"
  client_geometry "$about"
  wait_settled "$about"
  region_sum "$CX" "$CY" "$CW" "$CH"
}
default_windows=$(both_windows)
xdotool windowactivate --sync "$WID" key ctrl+q
wait_until '! kill -0 "$PROGRAM_PID" 2>/dev/null' || fail "Ctrl+Q did not end the program"
wait "$PROGRAM_PID" && status=0 || status=$?
((status == 0)) || fail "Ctrl+Q ended the program with status $status: $(cat "$PROGRAM_DIR/program.log")"
PROGRAM_PID=
note "Ctrl+Q quits (status 0)"

# The same window under a dark desktop theme, pixel for pixel.
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
start_program "$1"
wait_outer_size "$WID" 442 297
[[ $(both_windows) == "$default_windows" ]] || {
  screenshot; cp "$SHOT" "${TMPDIR:-/tmp}/dark-theme.png"
  fail "under a dark theme the windows differ from the default ones (screenshot: ${TMPDIR:-/tmp}/dark-theme.png)"
}
stop_program
unset QT_QPA_PLATFORMTHEME GTK_THEME
note "a dark theme: the same windows, main and About, as the default ones"

# A program folder that cannot be written, even by root: a read-only bind mount.
base=$(mktemp -d)
mkdir "$base/install" "$base/readonly"
cp "$1" "$base/install/picture-puzzle"
if ! mount --bind "$base/install" "$base/readonly" 2>/dev/null || ! mount -o remount,ro,bind "$base/readonly" 2>/dev/null; then
  umount "$base/readonly" 2>/dev/null || true
  echo "SKIP: no read-only mount can be made here"
  exit 77
fi
READONLY=$base/readonly
touch "$READONLY/probe" 2>/dev/null && fail "the read-only mount could be written"
convert -size 64x64 xc:lime "BMP3:$base/green.bmp"
PROGRAM_DIR=$READONLY
start_program_in_place() {
  start_in_place "$base/program.log" "$PROGRAM_DIR/picture-puzzle"
  wait_outer_size "$WID" 442 297
  client_geometry "$WID"
}
start_program_in_place
load_through_dialog "$base/green.bmp" 12
wait_until '[[ -s $USER_COPY ]]' || fail "no copy was kept in the per-user folder ($(ls -lR "$XDG_DATA_HOME"))"
stop_program
start_program_in_place
wait_until 'screenshot; [[ $(pixel $((CX + 40)) $((CY + 40))) == "0,255,0" ]]' \
  || fail "the next start did not show the picture kept in the per-user folder"
stop_program
note "a read-only program folder: the copy kept in the per-user folder, shown at the next start"
