#!/usr/bin/env bash
# What a test run leaves behind. Every test has a temporary folder of its own under TMP_ROOT
# and carries RUN (PUZZLE_TEST_RUN) in its environment, which every process it starts
# inherits; the X servers' folders are named after RUN.
#   leftovers.sh begin TMP_ROOT        before the first test: empties the folders, marks the time
#   leftovers.sh check TMP_ROOT RUN    after the last: a test's folder not empty, a process of
#                                      the run still alive, or a file the program or Qt writes
#                                      in the tester's own home made during the run, each fails
set -euo pipefail
mode=$1
root=$2
stamp=$root/.begun

if [[ $mode == begin ]]; then
  mkdir -p "$root"
  find "$root" -mindepth 2 -maxdepth 2 -exec rm -rf --one-file-system {} +
  touch "$stamp"
  exit 0
fi

run=$3
failed=0

# Processes: those a test started end with it; one that is still on its way out gets a few
# seconds.
survivors() {
  local environ pid
  for environ in $(grep -lzxF "PUZZLE_TEST_RUN=$run" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-160)"
  done
}
left=
for ((tenths = 0; tenths < 50; ++tenths)); do
  left=$(survivors)
  [[ -z $left ]] && break
  sleep 0.1
done
if [[ -n $left ]]; then
  echo "FAIL: processes of the test run still alive after it:"
  echo "$left"
  failed=1
fi

# Temporary folders: each test's own must be empty again.
for dir in "$root"/*/; do
  [[ -d $dir ]] || continue
  entries=$(find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' | head -n 5)
  if [[ -n $entries ]]; then
    echo "FAIL: $(basename "$dir") left in its temporary folder: $(tr '\n' ' ' <<<"$entries")"
    failed=1
  fi
done

# The X servers' folders, which are in /tmp for their sockets' sake (see xserver.sh).
tag=$(cksum <<<"$run" | cut -d ' ' -f 1)
for dir in /tmp/xserver-"$tag".*; do
  [[ -e $dir ]] || continue
  echo "FAIL: an X server's folder left behind: $dir"
  failed=1
done

# The tester's home: what the program and Qt would write there, if a test let them.
if [[ -n ${HOME:-} && -d $HOME ]]; then
  written=$(find "$HOME/.config" "$HOME/.local/share" "$HOME/.cache" -maxdepth 3 \
    \( -path '*/QtProject*' -o -path '*/Quorvel*' -o -path '*/picture-puzzle*' -o -path '*/test_*' \) \
    -newer "$stamp" -print 2>/dev/null || true)
  if [[ -n $written ]]; then
    echo "FAIL: written in the tester's home during the run: $(tr '\n' ' ' <<<"$written")"
    failed=1
  fi
fi

((failed == 0)) && echo "nothing left behind"
exit "$failed"
