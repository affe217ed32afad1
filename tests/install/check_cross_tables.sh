#!/usr/bin/env bash
# A cross build runs the pattern tables' generator on the build machine: configured as a
# cross build (a toolchain file naming the target system, here this very machine's, so
# that no cross compiler is needed), the tables come from the generator built as a project
# of its own for the build machine, and are the same as the normal build's.
#   check_cross_tables.sh BUILD_DIR   (a normal build, whose tables are compared)
set -euo pipefail
build=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $(uname -m))
set(CMAKE_CXX_COMPILER "$compiler")
TOOLCHAIN
cmake -S "$source_dir" -B "$work/cross" --toolchain "$work/toolchain.cmake" \
      -DPUZZLE_BUILD_TESTS=OFF -DPUZZLE_BUILD_BENCH=OFF -DPUZZLE_BUILD_MACHINE_CXX=c++ >"$work/log" 2>&1 ||
  { tail -n 20 "$work/log"; fail "configuring the cross build failed"; }
grep -qx 'CMAKE_CROSSCOMPILING:INTERNAL=TRUE' "$work/cross/CMakeCache.txt" ||
  grep -q 'CMAKE_CROSSCOMPILING "TRUE"' "$work"/cross/CMakeFiles/*/CMakeSystem.cmake || fail "the build is not configured as a cross build"
cmake --build "$work/cross" --target solver-tables --parallel "$(nproc)" >>"$work/log" 2>&1 ||
  { tail -n 20 "$work/log"; fail "building the tables in the cross build failed"; }
tool=$(find "$work/cross/board" -path '*build-machine-pattern-tables-build/pattern-tables' -type f)
[[ -x $tool ]] || fail "no generator built for the build machine"
[[ ! -e $work/cross/board/tables ]] || fail "the cross build made the generator as a part of itself too"
cmp "$work/cross/app/solver-tables.bin" "$build/app/solver-tables.bin" || fail "the cross build's tables differ"
echo "the cross build's tables came from $(realpath --relative-to="$work/cross" "$tool") and match the normal build's"
