#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the suite in a normal
# build, static analysis (clang-tidy, cppcheck) while the suite is built again with
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), then that suite with the picture
# fuzzer beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
ensure_packages "${TEST_PACKAGES[@]}"
jobs=$(nproc)

echo "== normal build"
build_project -DPUZZLE_BUILD_TESTS=ON -DPUZZLE_BUILD_BENCH=ON -DPUZZLE_WERROR=ON
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$jobs"

# The static analysis and the sanitizer build side by side: the analysis's last files keep
# a core or two busy for a minute, which the build fills. What the analysis says comes after.
echo "== static analysis, with the sanitizer build beside it"
lint_log=${BUILD_DIR:-build}/lint-run.log
scripts/lint.sh "${BUILD_DIR:-build}" >"$lint_log" 2>&1 &
lint=$!
linted=0
BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize} build_project -DCMAKE_CXX_COMPILER=clang++ -DPUZZLE_WERROR=ON \
  -DPUZZLE_SANITIZE=ON -DPUZZLE_FUZZ=ON -DPUZZLE_BUILD_BENCH=OFF || { kill "$lint" 2>/dev/null; exit 1; }
wait "$lint" || linted=$?
echo "== static analysis"
cat "$lint_log"
((linted == 0)) || exit 1

echo "== sanitizer suite"
export ASAN_OPTIONS=abort_on_error=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0
# The fuzzer (a minute on one core) runs beside the rest of the suite.
ctest --test-dir "${SANITIZE_BUILD_DIR:-build-sanitize}" --output-on-failure --parallel "$jobs"
