#!/usr/bin/env bash
# Installs the program into a fresh prefix and checks what lands there: the program, the
# desktop entry, the icon in every size, AppStream metadata (validated), and a portable archive
# whose program directory the player can write to (where the saved picture copy goes).
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A prefix whose name needs quoting on the entry's command line.
prefix="$work/my games"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
id=com.example.QuorvelPicturePuzzle
expect=(bin/picture-puzzle "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml")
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
echo "install check passed"
