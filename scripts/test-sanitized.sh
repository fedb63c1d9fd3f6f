#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan. Any report fails the run:
# memory errors and leaks end the test with an error, undefined behaviour
# aborts it (-fno-sanitize-recover). The program's own rule checks
# (ZYK_CHECKS) are on here too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYK_SANITIZE=ON -DZYK_CHECKS=ON
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
# Only leaks inside Qt and the libraries below it are suppressed; see the file.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
