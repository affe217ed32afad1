#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
ensure_packages "${TEST_PACKAGES[@]}"
build_project -DPUZZLE_BUILD_TESTS=ON -DPUZZLE_BUILD_BENCH=ON
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
