#!/usr/bin/env bash
# Runs the picture fuzzer for a while from a freshly made seed corpus; fails on any finding.
set -euo pipefail
make_seeds=$1 fuzzer=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_seeds" "$work/seeds"
mkdir -p "$work/corpus"
cd "$work"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=65536 \
  -print_final_stats=1 corpus seeds 2>&1 | tee fuzz.log | grep -E '^(#[0-9]+ +(INITED|DONE)|Done|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR)' || true
status=${PIPESTATUS[0]}
grep -E 'cov: ' fuzz.log | tail -n 1
exit "$status"
