#!/usr/bin/env bash
# Static analysis of the project's own code: clang-tidy with the checks in .clang-tidy, and
# cppcheck. Needs a configured build directory (for its compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t sources < <(git ls-files '*.cpp')
echo "clang-tidy: ${#sources[@]} files"
status=0
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet \
  >"$build/clang-tidy.log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' \
  "$build/clang-tidy.log" || true
if ((status != 0)) || grep -q -E 'warning:|error:' "$build/clang-tidy.log"; then
  echo "clang-tidy found problems" >&2
  exit 1
fi
echo "cppcheck"
cppcheck --quiet --error-exitcode=1 --inline-suppr --std=c++20 --language=c++ \
  --enable=warning,performance,portability --suppress=missingIncludeSystem \
  --library=qt -I . "${sources[@]}"
echo "static analysis clean"
