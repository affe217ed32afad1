#!/usr/bin/env bash
# Load Picture under the GTK platform theme of a GNOME session: the dialog is the program's
# own, whose list (read through the accessibility bus, as a screen reader reads it) holds the
# upper-case and .jpeg names beside the others; opened a second time, Enter at once loads
# nothing: the copy keeps its bytes and its inode. Run inside dbus-run-session.
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
start_window_manager
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORMTHEME=gtk3 XDG_CURRENT_DESKTOP=GNOME
HOME=$(mktemp -d)
export HOME XDG_CONFIG_HOME=$HOME/.config
PICTURES=$HOME/Pictures
mkdir -p "$PICTURES"
for name in a.JPG b.jpeg c.jpg D.BMP e.gif f.bmp; do
  convert -size 64x64 xc:red "$PICTURES/$name"
done
start_program "$1"
wait_outer_size "$WID" 442 297
tree() { /usr/bin/python3 "$(dirname "$0")/atspi_tree.py" picture-puzzle; }
copy_state() { stat -c %i "$PROGRAM_DIR/Image.pic" 2>/dev/null; md5sum <"$PROGRAM_DIR/Image.pic" 2>/dev/null; }

xdotool key alt+l
wait_other_window '^Load Picture$'
DIALOG=$FOUND
for name in a.JPG b.jpeg c.jpg D.BMP e.gif f.bmp; do
  wait_until 'shown=$(tree); [[ $shown == *": $name |"* ]]' || fail "the dialog does not list $name: $(grep -i 'list' <<<"$shown" | head -20)"
done
note "the dialog lists all six pictures, upper-case and .jpeg names included"
wait_until '[[ $(xdotool getwindowfocus 2>/dev/null) == "$DIALOG" ]]' || fail "the dialog did not take the keyboard"
wait_settled "$DIALOG"
xdotool type --delay 20 "$PICTURES/c.jpg"
xdotool key Return
wait_until '! viewable "$DIALOG"' || fail "the dialog did not close"
wait_until '[[ -s $PROGRAM_DIR/Image.pic ]]' || fail "no copy after a load"
before=$(copy_state)

# The second opening: Enter at once, then Esc.
wait_until '[[ $(xdotool getwindowfocus 2>/dev/null) == "$WID" ]]' || fail "the main window did not get the keyboard back"
xdotool key alt+l
wait_other_window '^Load Picture$'
DIALOG=$FOUND
wait_until '[[ $(xdotool getwindowfocus 2>/dev/null) == "$DIALOG" ]]' || fail "the dialog did not take the keyboard"
wait_until 'shown=$(tree); [[ $shown == *": c.jpg |"* ]]' || fail "the second opening does not list c.jpg"
xdotool key Return
sleep 0.5
viewable "$DIALOG" || fail "Enter alone closed the dialog at its second opening"
xdotool key Escape
wait_until '! viewable "$DIALOG"' || fail "Esc did not close the dialog"
[[ $(copy_state) == "$before" ]] || fail "the copy changed after Enter at the dialog's second opening"
note "at the second opening Enter loaded nothing: the copy's bytes and inode as they were"
