#!/usr/bin/env bash
# Runs the tests that start, pause, continue and end runs while four busy
# processes keep the cores loaded, so that a test which races the clock fails
# here rather than at random on a shared machine. Uses the release build of
# scripts/test.sh (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh stress-ng
[ -f build/build.ninja ] || { echo "test-under-load: run scripts/test.sh first" >&2; exit 1; }
cmake --build build
stress-ng --cpu 4 --timeout 900s --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure \
  -R '^tst_(focus|run|reliability|heard|series)$'
