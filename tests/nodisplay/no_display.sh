#!/usr/bin/env bash
# Started where no display can be opened, the program says so in one line on standard error
# and ends with status 1 (Qt alone would abort): with no X server, and with no Wayland
# compositor where Qt would try Wayland; and where no thread can be started.
#   no_display.sh PROGRAM [THREAD-REFUSING-LIBRARY]
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
check() {
  local what=$1 want=$2; shift 2
  local err status
  err=$(timeout 20 "$@" 2>&1 >/dev/null); status=$?
  ((status == 1)) || fail "$what: exit status $status, expected 1 (said: $err)"
  (($(wc -l <<<"$err") == 1)) || fail "$what: more than one line on standard error: $err"
  [[ $err == *"$want"* ]] || fail "$what: the message does not name $want: $err"
  echo "-- $what: $err"
}
check "DISPLAY unset" "DISPLAY is not set" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
check "no server at the display" "':93'" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:93 "$program"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
check "no compositor at WAYLAND_DISPLAY" "no-such-compositor" \
  env -u DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=no-such-compositor "$program"
check "Wayland chosen, no compositor" "wayland-0" \
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" "$program"
check "Wayland then X chosen, neither there" "no-such-compositor" \
  env QT_QPA_PLATFORM="wayland;xcb" DISPLAY=:93 XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=no-such-compositor "$program"
# Every thread refused (a process or user limit reached): Qt would wait for ever for the
# threads of its window-system and desktop-bus connections. Said before any display is tried.
if [[ -n ${2:-} ]]; then
  check "no thread to be had" "no thread can be started" \
    env PUZZLE_REFUSE_THREADS=1 LD_PRELOAD="$2" ASAN_OPTIONS=verify_asan_link_order=0 "$program"
fi
echo "no-display check passed"
