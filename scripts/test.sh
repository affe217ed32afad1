#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the suite in a normal
# build, static analysis (clang-tidy, cppcheck), the suite again built with AddressSanitizer
# and UndefinedBehaviorSanitizer (clang), and the picture fuzzer in that build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
ensure_packages "${TEST_PACKAGES[@]}"
jobs=$(nproc)

echo "== normal build"
build_project -DPUZZLE_BUILD_TESTS=ON -DPUZZLE_BUILD_BENCH=ON -DPUZZLE_WERROR=ON
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$jobs"

echo "== static analysis"
scripts/lint.sh "${BUILD_DIR:-build}"

echo "== sanitizer build"
BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize} build_project -DCMAKE_CXX_COMPILER=clang++ -DPUZZLE_WERROR=ON \
  -DPUZZLE_SANITIZE=ON -DPUZZLE_FUZZ=ON -DPUZZLE_BUILD_BENCH=OFF
export ASAN_OPTIONS=abort_on_error=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0
# The fuzzer (a minute on one core) runs beside the rest of the suite.
ctest --test-dir "${SANITIZE_BUILD_DIR:-build-sanitize}" --output-on-failure --parallel "$jobs"
