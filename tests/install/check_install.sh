#!/usr/bin/env bash
# Installs the program into a fresh prefix and checks what lands there: the program, the
# desktop entry, the icon in every size and as SVG, AppStream metadata (validated), the
# licence; a portable archive whose program directory the player can write to (where the
# saved picture copy goes) and that carries no desktop entry; a Debian package that lintian
# finds no error in, with the program in /usr/games and its entry naming it there; and a
# build configured without tests in which ctest finds nothing to fail.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A prefix whose name needs quoting on the entry's command line.
prefix="$work/my games"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
id=com.example.QuorvelPicturePuzzle
expect=(bin/picture-puzzle "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
        "share/icons/hicolor/scalable/apps/$id.svg" share/doc/QuorvelPicturePuzzle/LICENSE)
for size in 16 22 24 32 48 64 128 256; do
  expect+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expect[@]}"; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
[[ -x $prefix/bin/picture-puzzle ]] || fail "the program is not executable"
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

(cd "$work" && cpack --config "$(realpath "$build")/CPackConfig.cmake" -B "$work/package" >/dev/null)
archive=$(ls "$work"/package/*.tar.gz)
echo "portable archive: $(basename "$archive") $(stat -c %s "$archive") bytes"
tar -tvzf "$archive" | grep -E '/bin/$' | grep -q '^drwx' || fail "the archive's program directory is not writable by its owner"
mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
bin=$(dirname "$(find "$work/unpacked" -name picture-puzzle -type f)")
touch "$bin/Image.pic" || fail "cannot write beside the unpacked program"
if tar -tzf "$archive" | grep -q '\.desktop$'; then fail "the portable archive carries a desktop entry"; fi

(cd "$work" && cpack --config "$(realpath "$build")/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb)
echo "Debian package: $(basename "$deb") $(stat -c %s "$deb") bytes"
if command -v lintian >/dev/null; then
  report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  [[ -n $report ]] && echo "$report"
  if grep -q '^E:' <<<"$report"; then fail "lintian found errors in the package"; fi
fi
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/games/picture-puzzle "./usr/share/applications/$id.desktop" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
         "./usr/share/icons/hicolor/48x48/apps/$id.png" "./usr/share/metainfo/$id.metainfo.xml" \
         ./usr/share/doc/quorvel-picture-puzzle/copyright ./usr/share/doc/quorvel-picture-puzzle/changelog.Debian.gz; do
  grep -qxF "$f" <<<"$contents" || fail "not in the package: $f"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in the games section"
deb_entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$id.desktop")
grep -qx "Exec=/usr/games/picture-puzzle" <<<"$deb_entry" || fail "the package's entry does not name /usr/games/picture-puzzle: $(grep ^Exec= <<<"$deb_entry")"
echo "the package installs the program in /usr/games with its entry, icons and copyright"

source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
cmake -S "$source_dir" -B "$work/no-tests" -DPUZZLE_BUILD_TESTS=OFF -DPUZZLE_BUILD_BENCH=OFF >/dev/null
ctest --test-dir "$work/no-tests" >/dev/null || fail "ctest fails in a build configured without tests"
echo "install check passed"
