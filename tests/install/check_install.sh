#!/usr/bin/env bash
# Installs the program into a fresh prefix and checks what lands there: the program, the
# desktop entry, the icon in every size and as SVG, AppStream metadata (validated), the
# licence and NEWS; a portable archive whose program directory the player can write to (where the
# saved picture copy goes) and that carries no desktop entry; a Debian package that lintian
# finds nothing to say of (but the archive-only initial-upload-closes-no-bugs), with the program
# in /usr/games and its entry naming it there, a manual page, no library search path and the
# fonts recommended; cpack saying no warning; a source tarball holding what the commit holds;
# and a build configured without tests in which ctest finds nothing to fail.
set -euo pipefail
build=$1
hardened=${2:-hardened}  # or not-hardened: the sanitizer's build, whose package lintian finds unhardened
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What the tools make in the temporary folder (lintian's indexes) goes with the test's own.
mkdir "$work/tmp"
export TMPDIR=$work/tmp
fail() { echo "FAIL: $*" >&2; exit 1; }

# A prefix whose name needs quoting on the entry's command line.
prefix="$work/my games"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
id=com.example.QuorvelPicturePuzzle
expect=(bin/picture-puzzle "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
        "share/icons/hicolor/scalable/apps/$id.svg" share/doc/quorvel-picture-puzzle/LICENSE
        share/doc/quorvel-picture-puzzle/NEWS share/man/man6/picture-puzzle.6.gz)
for size in 16 22 24 32 48 64 128 256; do
  expect+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expect[@]}"; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
[[ -x $prefix/bin/picture-puzzle ]] || fail "the program is not executable"
no_search_path() {
  local dynamic
  dynamic=$(readelf -d "$1")
  if grep -qE 'RPATH|RUNPATH' <<<"$dynamic"; then fail "$2 carries a library search path: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"; fi
}
no_search_path "$prefix/bin/picture-puzzle" "the installed program"
man --warnings -l "$prefix/share/man/man6/picture-puzzle.6.gz" 2>&1 >/dev/null | grep . && fail "the manual page has faults"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "AppStream metadata"

# The entry starts the installed program although its folder is not on PATH.
entry="$prefix/share/applications/$id.desktop"
grep -qx "StartupWMClass=picture-puzzle" "$entry" || fail "the entry names no StartupWMClass matching the window's WM_CLASS"
grep -qxF "Exec=\"$prefix/bin/picture-puzzle\"" "$entry" || fail "the entry does not name the installed program: $(grep ^Exec= "$entry")"
PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen gio launch "$entry" >/dev/null 2>&1 &
started=
for _ in $(seq 100); do
  pid=$(pgrep -f -x "$prefix/bin/picture-puzzle" || true)
  [[ -n $pid ]] && { started=1; break; }
  sleep 0.1
done
[[ -n $started ]] || fail "the desktop entry did not start the program"
kill $pid
echo "the desktop entry started the installed program with a PATH that lacks its folder"

echo "installed files (bytes):"
(cd "$prefix" && find . -type f -printf '%s %p\n' | sort -k2)

# cpack says nothing but what it made (no warning of the project's configuration).
quiet_cpack() {
  local said
  said=$(cd "$work" && cpack --config "$(realpath "$build")/CPackConfig.cmake" "$@" 2>&1 >/dev/null) || fail "cpack $*: $said"
  if grep -i 'warning' <<<"$said"; then fail "cpack $* warns"; fi
  return 0
}
quiet_cpack -B "$work/package"
archive=$(ls "$work"/package/*.tar.gz)
echo "portable archive: $(basename "$archive") $(stat -c %s "$archive") bytes"
tar -tvzf "$archive" | grep -E '/bin/$' | grep -q '^drwx' || fail "the archive's program directory is not writable by its owner"
mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
bin=$(dirname "$(find "$work/unpacked" -name picture-puzzle -type f)")
touch "$bin/Image.pic" || fail "cannot write beside the unpacked program"
if tar -tzf "$archive" | grep -q '\.desktop$'; then fail "the portable archive carries a desktop entry"; fi

quiet_cpack -G DEB -B "$work/deb"
deb=$(ls "$work"/deb/*.deb)
echo "Debian package: $(basename "$deb") $(stat -c %s "$deb") bytes"
if command -v lintian >/dev/null; then
  # Everything lintian can say, but the tag no package built outside Debian's archive avoids.
  report=$(lintian --pedantic -I --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  [[ -n $report ]] && echo "$report"
  allowed=': initial-upload-closes-no-bugs '
  [[ $hardened == hardened ]] || allowed="$allowed|: hardening-"
  if grep -vE "$allowed" <<<"$report" | grep -q .; then fail "lintian found more to say of the package"; fi
fi
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/games/picture-puzzle "./usr/share/applications/$id.desktop" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
         "./usr/share/icons/hicolor/48x48/apps/$id.png" "./usr/share/metainfo/$id.metainfo.xml" \
         ./usr/share/doc/quorvel-picture-puzzle/copyright ./usr/share/doc/quorvel-picture-puzzle/changelog.Debian.gz \
         ./usr/share/doc/quorvel-picture-puzzle/NEWS.gz; do
  grep -qxF "$f" <<<"$contents" || fail "not in the package: $f"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in the games section"
[[ $(dpkg-deb -f "$deb" Depends) == *qt6-qpa-plugins* ]] || fail "the package does not depend on Qt's platform plugins"
[[ $(dpkg-deb -f "$deb" Recommends) == *fonts-liberation* ]] || fail "the package does not recommend the layout's fonts"
dpkg-deb -x "$deb" "$work/deb-files"
no_search_path "$work/deb-files/usr/games/picture-puzzle" "the packaged program"
grep -qxF ./usr/share/man/man6/picture-puzzle.6.gz <<<"$contents" || fail "no manual page in the package"
deb_entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$id.desktop")
grep -qx "Exec=/usr/games/picture-puzzle" <<<"$deb_entry" || fail "the package's entry does not name /usr/games/picture-puzzle: $(grep ^Exec= <<<"$deb_entry")"
echo "the package installs the program in /usr/games with its entry, icons and copyright"

source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
# The source tarball (the dist target) holds what the repository's commit holds, and none of
# the build folders.
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  cmake --build "$build" --target dist >/dev/null || fail "the dist target failed"
  mkdir "$work/source"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  mv "$build/quorvel-picture-puzzle-$version.tar.gz" "$work/source/" || fail "dist made no quorvel-picture-puzzle-$version.tar.gz"
  tarball=$(ls "$work"/source/*.tar.gz)
  listed=$(tar -tzf "$tarball" | sed 's|^[^/]*/||' | grep -v '/$' | sort)
  if grep -E '^(build[^/]*|\.git)/' <<<"$listed" | head -n 3 | grep .; then fail "the source package holds build or git folders"; fi
  missing=$(comm -23 <(git -C "$source_dir" ls-tree -r --name-only HEAD | sort) <(echo "$listed"))
  [[ -z $missing ]] || fail "the source package lacks: $(head -n 5 <<<"$missing")"
  echo "source package: $(basename "$tarball") $(stat -c %s "$tarball") bytes, $(wc -l <<<"$listed") files"
fi
cmake -S "$source_dir" -B "$work/no-tests" -DPUZZLE_BUILD_TESTS=OFF -DPUZZLE_BUILD_BENCH=OFF >/dev/null
ctest --test-dir "$work/no-tests" >/dev/null || fail "ctest fails in a build configured without tests"
echo "install check passed"
