#!/usr/bin/env bash
# Runs a command in an X server of its own (Xvfb, one screen of the given size), and ends the
# server after it. The server takes a free display number itself, so two suites run side by
# side never meet on one display (xvfb-run -a picks a number and then starts a server on it,
# and two runs starting together can pick the same). The command gets a temporary folder of
# its own (TMPDIR) and a runtime folder (XDG_RUNTIME_DIR), removed after it whatever its
# outcome, with all it made there.
#   xserver.sh SCREEN COMMAND [ARGS...]        SCREEN: WIDTHxHEIGHTxDEPTH, 1024x768x24 say
set -euo pipefail
screen=$1
shift
# Directly in /tmp whatever TMPDIR says: the sockets made under it need short names. A test
# run's folders are named after it (its mark), so that what one leaves can be told.
run_tag=
[[ -n ${PUZZLE_TEST_RUN:-} ]] && run_tag=-$(cksum <<<"$PUZZLE_TEST_RUN" | cut -d ' ' -f 1)
dir=$(mktemp -d "/tmp/xserver$run_tag.XXXXXX")
server=
end_server() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  # What a test made under another user's name is removed as well; a mount left inside by a
  # failed test is not crossed.
  rm -rf --one-file-system "$dir"
}
trap end_server EXIT

# The number is written once the server takes connections; a server that cannot start says
# why and ends.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
for ((tenths = 0; tenths < 300; ++tenths)); do
  [[ -s $dir/display ]] && break
  kill -0 "$server" 2>/dev/null || { echo "xserver.sh: Xvfb did not start: $(cat "$dir/server.log")" >&2; exit 1; }
  sleep 0.1
done
[[ -s $dir/display ]] || { echo "xserver.sh: Xvfb gave no display in 30 s: $(cat "$dir/server.log")" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$dir/display")
chmod 711 "$dir"
mkdir "$dir/tmp"
chmod 1777 "$dir/tmp"
export TMPDIR=$dir/tmp
# A runtime folder of its own too (sockets of the buses, of speech and of Qt), short enough
# for a socket's name.
mkdir -m 700 "$dir/runtime"
export XDG_RUNTIME_DIR=$dir/runtime
unset XAUTHORITY
"$@"
