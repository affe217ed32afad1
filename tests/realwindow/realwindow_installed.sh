#!/usr/bin/env bash
# The installed program, run by whoever runs the test (root too): installed from the build
# into a staged system-like prefix, started from there, it loads a picture through the dialog
# and writes nothing under the prefix; the copy goes to the per-user data folder and comes
# back at the next start.
#   realwindow_installed.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
trap 'stop_program; kill $(jobs -p) 2>/dev/null || true' EXIT
build=$1
prefix=$(mktemp -d)/usr
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
pictures=$(mktemp -d)
convert -size 120x120 xc:'rgb(0,200,0)' "BMP3:$pictures/green.bmp"
marker=$(mktemp)
sleep 1  # files made after the marker are newer than it

start_installed() {
  start_in_place "$pictures/program.log" "$prefix/bin/picture-puzzle"
  wait_outer_size "$WID" 442 297
}

start_window_manager
start_installed
load_through_dialog "$pictures/green.bmp" 12
wait_until '[[ -s $USER_COPY ]]' || fail "no copy in the per-user data folder ($USER_COPY)"
written=$(find "$prefix" -newer "$marker" ! -type d)
[[ -z $written ]] || fail "the installed program wrote under its prefix: $written"
note "as $(id -un): the copy in the per-user data folder, nothing written under $prefix"

stop_program
start_installed
wait_settled "$WID"
client_geometry "$WID"
expect_pixel $((CX + 5 + 25 + 18)) $((CY + 5 + 25 + 18)) "0,200,0"
note "the copy came back at the next start"
