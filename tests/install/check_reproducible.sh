#!/usr/bin/env bash
# What is built does not depend on who builds it, where or how. A clone of the commit, built
# and packaged as the README says (build/ inside the clone, nothing set by hand), and the
# source tarball made from that clone, unpacked at another path (no .git there) and built
# and packaged the same way under another umask, give the same program and the same Debian
# package, byte for byte. The tarball itself is the same made under either umask, every
# member 0644 or 0755 and dated at the commit.
#   check_reproducible.sh BUILD_DIR   (the build whose sources are cloned)
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
if ! git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  echo "SKIP: the sources are no git checkout: nothing to clone"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
build_and_package() {
  (cd "$1" &&
   cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUZZLE_BUILD_TESTS=OFF -DPUZZLE_BUILD_BENCH=OFF >/dev/null &&
   cmake --build build --parallel "$(nproc)" >/dev/null &&
   cd build && cpack -G DEB >/dev/null 2>&1) || fail "building and packaging in $1 failed"
}

a="$work/a/puzzle"
git clone -q "$source_dir" "$a"
(umask 022 && build_and_package "$a")

# The source tarball, made twice under different umasks.
(umask 002 && cmake --build "$a/build" --target dist >/dev/null) || fail "making the source tarball failed"
tarball=$(ls "$a"/build/*.tar.gz)
mv "$tarball" "$work/first.tar.gz"
(umask 022 && cmake --build "$a/build" --target dist >/dev/null)
cmp "$work/first.tar.gz" "$tarball" || fail "the source tarball differs with the umask"
commit_time=$(git -C "$a" log -1 --format=%ct)
listing=$(TZ=UTC tar --numeric-owner --full-time -tvzf "$tarball")
odd=$(awk '$1 !~ /^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x|lrwxrwxrwx)$/ || $2 != "0/0"' <<<"$listing")
[[ -z $odd ]] || fail "tarball members of other modes or owners: $(head -n 3 <<<"$odd")"
dated=$(date -u -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')
undated=$(awk -v d="$dated" '$4 " " $5 != d' <<<"$listing")
[[ -z $undated ]] || fail "tarball members not dated at the commit ($dated): $(head -n 3 <<<"$undated")"
echo "source tarball: $(basename "$tarball"), $(wc -l <<<"$listing") members, 0644/0755, dated $dated"

# Built from the tarball elsewhere, under the other umask.
b="$work/b/somewhere else/picture puzzle"
mkdir -p "$b"
tar -xzf "$tarball" -C "$b" --strip-components=1
[[ ! -e $b/.git ]] || fail "the tarball holds .git"
(umask 002 && build_and_package "$b")
cmp "$a/build/app/picture-puzzle" "$b/build/app/picture-puzzle" || fail "the programs differ"
cmp "$a"/build/*.deb "$b"/build/*.deb || fail "the Debian packages differ"
echo "the same program and package from a clone and from the tarball: $(basename "$a"/build/*.deb), $(md5sum <"$a"/build/*.deb | cut -d' ' -f1)"
