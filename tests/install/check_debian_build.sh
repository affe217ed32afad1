#!/usr/bin/env bash
# A distribution's build of a release: a copy of the tree with a new release added to
# packaging/releases.cmake, built as the README tells a packager (packaging/debian as debian/,
# its changelog made from the releases, dpkg-buildpackage -us -uc -b). Its package and the
# -dbgsym package that comes with it: lintian says nothing of them; they install the files
# cpack's package installs; the new version shows everywhere it is written (the packages'
# versions, the About window's line in the program, the manual page, the AppStream
# metadata, NEWS, the changelog); the distribution's flags win (one _FORTIFY_SOURCE a
# compiler call, no warning in the whole build).
#   check_debian_build.sh BUILD_DIR   (a build of the tree, whose cpack package is compared)
set -euo pipefail
build=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (Debian's dpkg-dev, debhelper, lintian)"; exit 77; }
done
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What the tools make in the temporary folder (lintian's indexes) goes with the test's own.
mkdir "$work/tmp"
export TMPDIR=$work/tmp

# The tree as the repository holds it (with the changes not yet committed, none of the
# build folders or other files git ignores).
version=9.8.7
date=2099-01-02
copy="$work/quorvel-picture-puzzle-$version"
mkdir -p "$copy"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
     xargs -0 cp -P --parents -t "$copy")
else
  (cd "$source_dir" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$copy"
fi
# The release: one new entry at the top of the list, nothing else changed.
releases="$copy/packaging/releases.cmake"
first=$(grep -n '^puzzle_release(' "$releases" | head -n 1 | cut -d: -f1)
sed -i "${first}i puzzle_release($version $date \"A release made by the packaging test.\")" "$releases"

cd "$copy"
cp -r packaging/debian debian
cmake -P packaging/debian-changelog.cmake
log="$work/build.log"
dpkg-buildpackage -us -uc -b >"$log" 2>&1 || { tail -n 40 "$log"; fail "dpkg-buildpackage failed"; }
echo "dpkg-buildpackage built: $(cd "$work" && echo ./*.deb)"
arch=$(dpkg --print-architecture)
deb="$work/quorvel-picture-puzzle_${version}-1_$arch.deb"
dbgsym="$work/quorvel-picture-puzzle-dbgsym_${version}-1_$arch.deb"
[[ -f $deb ]] || fail "no package of version $version-1: $(ls "$work")"
[[ -f $dbgsym ]] || fail "no -dbgsym package beside it"

# The distribution's flags, and the project's only where they add to them.
if grep -nE '(: warning:|CMake Warning \(dev\))' "$log" | head -n 5 | grep .; then fail "the build warns"; fi
compiles=$(grep -E ' -o [^ ]+\.o -c ' "$log" || true)
calls=$(grep -c . <<<"$compiles" || true)
[[ -n $compiles ]] || fail "no compiler call in the build's log"
twice=$(grep -cE '_FORTIFY_SOURCE.*_FORTIFY_SOURCE' <<<"$compiles" || true)
((twice == 0)) || fail "$twice of $calls compiler calls set _FORTIFY_SOURCE twice"
once=$(grep -c -- '-D_FORTIFY_SOURCE=' <<<"$compiles" || true)
((once == calls)) || fail "$((calls - once)) of $calls compiler calls are not fortified"
echo "$calls compiler calls, each with one _FORTIFY_SOURCE, no warning"

report=$(lintian --pedantic -I -E --tag-display-limit 0 "$deb" "$dbgsym" 2>&1 | grep -v 'running with root privileges' || true)
[[ -n $report ]] && echo "$report"
if grep -vE ': initial-upload-closes-no-bugs ' <<<"$report" | grep -q .; then fail "lintian found more to say of the packages"; fi

# The same files as cpack's package (dpkg-deb lists the root folder too).
(cd "$build" && cpack -G DEB -B "$work/cpack" >/dev/null 2>&1) || fail "cpack failed"
files() { dpkg-deb -c "$1" | awk '$6 != "./" {print $1, $6}' | sort -k2; }
if ! diff <(files "$(ls "$work"/cpack/*.deb)") <(files "$deb"); then fail "the distribution's package and cpack's differ in their files (< cpack, > dpkg-buildpackage)"; fi
echo "the same $(files "$deb" | wc -l) files and folders as cpack's package"

# The new version wherever it shows, and the upstream package (cpack, from the same build)
# with a revision below any the distribution gives.
[[ $(dpkg-deb -f "$deb" Version) == "$version-1" ]] || fail "package version $(dpkg-deb -f "$deb" Version)"
dpkg-deb -x "$deb" "$work/files"
doc="$work/files/usr/share/doc/quorvel-picture-puzzle"
strings -e l "$work/files/usr/games/picture-puzzle" | grep -qxF "Version $version" || fail "the program's About window does not say Version $version"
zcat "$work/files/usr/share/man/man6/picture-puzzle.6.gz" | head -n 1 |
  grep -qF ".TH PICTURE-PUZZLE 6 $date \"Quorvel Picture Puzzle $version\"" || fail "the manual page's heading: $(zcat "$work/files/usr/share/man/man6/picture-puzzle.6.gz" | head -n 1)"
metainfo=$(cat "$work"/files/usr/share/metainfo/*.metainfo.xml)
grep -qF "<release version=\"$version\" date=\"$date\">" <<<"$metainfo" || fail "the AppStream metadata has no release $version of $date"
grep -qF "A release made by the packaging test." <<<"$metainfo" || fail "the AppStream release says nothing of what it brought"
zcat "$doc/NEWS.gz" | grep -qxF "$version ($date)" || fail "NEWS has no entry for $version"
zcat "$doc/changelog.Debian.gz" | head -n 1 | grep -qF "quorvel-picture-puzzle ($version-1) unstable" || fail "the changelog's first entry: $(zcat "$doc/changelog.Debian.gz" | head -n 1)"
obj=$(ls -d "$copy"/obj-*)
(cd "$obj" && cpack -G DEB -B "$work/upstream" >/dev/null 2>&1) || fail "cpack failed in the distribution's build"
upstream=$(dpkg-deb -f "$(ls "$work"/upstream/*.deb)" Version)
[[ $upstream == "$version-0quorvel1" ]] || fail "the upstream package's version: $upstream"
dpkg --compare-versions "$upstream" lt "$version-1" || fail "the upstream package $upstream does not sort below the distribution's $version-1"
echo "version $version in the program, manual page, metainfo, NEWS and changelog; packages $version-1 and $upstream"
