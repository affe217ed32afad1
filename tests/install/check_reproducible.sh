#!/usr/bin/env bash
# Two clones of the same commit at different paths, each built and packaged as the README
# says (build/ inside the clone, nothing set by hand), give the same program and the same
# Debian package, byte for byte.
#   check_reproducible.sh BUILD_DIR   (the build whose sources are cloned)
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
if ! git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  echo "the sources are no git checkout: nothing to clone"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
places=("$work/a/puzzle" "$work/b/somewhere else/picture puzzle")
for place in "${places[@]}"; do
  git clone -q "$source_dir" "$place"
  (cd "$place" &&
   cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUZZLE_BUILD_TESTS=OFF -DPUZZLE_BUILD_BENCH=OFF >/dev/null &&
   cmake --build build --parallel "$(nproc)" >/dev/null &&
   cd build && cpack -G DEB >/dev/null) || fail "building and packaging in $place failed"
done
a=${places[0]}/build b=${places[1]}/build
cmp "$a/app/picture-puzzle" "$b/app/picture-puzzle" || fail "the programs differ"
cmp "$a"/*.deb "$b"/*.deb || fail "the Debian packages differ"
echo "the same program and package from two places: $(basename "$a"/*.deb), $(md5sum <"$a"/*.deb | cut -d' ' -f1)"
