#!/usr/bin/env bash
# Start-up as a user sees it: from starting the process until its window is mapped, the CPU
# time of its main thread up to then (which a busy machine does not stretch), and the
# resident memory once idle, for the game and for a minimal Qt widgets program, in the same
# run under one Xvfb (no window manager), each run of the game paired with one of the
# minimal program. Then start-up with a 12-megapixel "Image.pic"
# beside the program, against start-up without it plus decoding that bitmap alone.
#   bench/startup.sh [BUILD_DIR]      (RUNS=N for the number of runs, default 15)
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${RUNS:-15}
if [[ -z ${INSIDE_XVFB:-} ]]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build"
fi
probe=$build/bench/bench_startup_probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/plain" "$work/picture"
cp "$build/app/picture-puzzle" "$work/plain/"
cp "$build/app/picture-puzzle" "$work/picture/"
"$build/bench/bench_load" --bitmap "$work/picture/Image.pic"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: >"$work/min.txt"; : >"$work/game.txt"; : >"$work/pic.txt"
for _ in $(seq "$runs"); do
  "$probe" "$build/bench/bench_minimal_window" >>"$work/min.txt"
  "$probe" "$work/plain/picture-puzzle" >>"$work/game.txt"
  "$probe" "$work/picture/picture-puzzle" >>"$work/pic.txt"
done
min_ms=$(cut -d' ' -f1 "$work/min.txt" | median); min_kb=$(cut -d' ' -f2 "$work/min.txt" | median)
game_ms=$(cut -d' ' -f1 "$work/game.txt" | median); game_kb=$(cut -d' ' -f2 "$work/game.txt" | median)
pic_ms=$(cut -d' ' -f1 "$work/pic.txt" | median)
min_cpu=$(cut -d' ' -f3 "$work/min.txt" | median); game_cpu=$(cut -d' ' -f3 "$work/game.txt" | median)
# Paired: the ratio of each run of the game to the run of the minimal program beside it.
pair_cpu=$(paste -d' ' "$work/min.txt" "$work/game.txt" | awk '$3 > 0 {print $6 / $3}' | median)
pair_ms=$(paste -d' ' "$work/min.txt" "$work/game.txt" | awk '$1 > 0 {print $4 / $1}' | median)
decode_ms=$("$build/bench/bench_decode_bitmap" "$work/picture/Image.pic")

# The hint's tables (11,534,880 bytes) are unpacked as the window comes up: counted apart.
tables_kb=$(( $(stat -c %s "$build/app/solver-tables.bin") / 1024 ))
awk -v mc="$min_cpu" -v gc="$game_cpu" -v pc="$pair_cpu" -v pm="$pair_ms" -v m="$min_ms" -v g="$game_ms" -v mk="$min_kb" -v gk="$game_kb" -v p="$pic_ms" -v d="$decode_ms" -v n="$runs" -v t="$tables_kb" 'BEGIN {
  printf "start-up to window mapped (median of %d): minimal Qt program %.1f ms, game %.1f ms\n", n, m, g
  printf "  ratio %.2f, paired %.2f (wall time, which the machine'"'"'s load stretches)\n", g / m, pm
  printf "main thread'"'"'s CPU up to the map (median): minimal %.1f ms, game %.1f ms\n", mc, gc
  printf "  paired ratio %.2f (budget 1.20): %s\n", pc, (pc <= 1.2) ? "within" : "OVER"
  printf "resident once idle: minimal %d kB, game %d kB\n", mk, gk
  printf "  game minus minimal %d kB = %.2f MB, of which the hint'"'"'s tables %d kB (budget 24 MB)\n", gk - mk, (gk - mk) / 1024, t
  printf "  the rest %d kB = %.2f MB (budget 4 MB): %s\n", gk - mk - t, (gk - mk - t) / 1024, (gk - mk - t <= 4096) ? "within" : "OVER"
  printf "start-up with a 12-megapixel Image.pic: %.1f ms; without it %.1f ms + decoding the bitmap alone %.1f ms\n", p, g, d
  printf "  ratio %.2f (budget 1.30): %s\n", p / (g + d), (p <= 1.3 * (g + d)) ? "within" : "OVER"
}'
