#!/usr/bin/env bash
# Runs the picture fuzzer for a while from a freshly made seed corpus; fails on any finding,
# and then shows the end of what the fuzzer said and keeps the input it failed on.
set -euo pipefail
make_seeds=$1 fuzzer=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_seeds" "$work/seeds"
mkdir -p "$work/corpus"
cd "$work"
status=0
# -timeout only catches a hang: generous for a 100-megapixel decode in this build.
"$fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/" corpus seeds >fuzz.log 2>&1 || status=$?
grep -E '^(#[0-9]+ +(INITED|DONE)|Done|stat::number_of_executed_units|stat::peak_rss_mb)|== ?ERROR' fuzz.log || true
grep -E 'cov: ' fuzz.log | tail -n 1 || true
if ((status != 0)); then
  echo "FAIL: the fuzzer ended with status $status; the end of its output:"
  tail -n 40 fuzz.log
  for artifact in "$work"/crash-* "$work"/oom-* "$work"/timeout-* "$work"/leak-*; do
    [[ -e $artifact ]] || continue
    kept=${TMPDIR:-/tmp}/$(basename "$artifact")
    cp "$artifact" "$kept"
    echo "the input: $kept ($(stat -c %s "$kept") bytes)"
  done
fi
exit "$status"
