#!/usr/bin/env bash
# The long checks, on demand, under AddressSanitizer and UndefinedBehaviorSanitizer
# (built into build-asan, as scripts/test-sanitized.sh builds it): the parameter
# fuzz with 100 000 inputs and a 10-minute run at 0 V that never reaches the rim,
# ended by Löschen. Prints the figures of both and any sanitizer report.
#
#   ZYK_FUZZ_SEED     the fuzz's seed (default: a new one each time; printed)
#   ZYK_FUZZ_INPUTS   the fuzz's number of inputs (default 100000)
#   ZYK_SOAK_SECONDS  the 0 V run's length on the clock (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYK_SANITIZE=ON
cmake --build build-asan --target tst_parameters tst_reliability

export ZYK_FUZZ_SEED="${ZYK_FUZZ_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}"
export ZYK_FUZZ_INPUTS="${ZYK_FUZZ_INPUTS:-100000}"
export ZYK_SOAK_SECONDS="${ZYK_SOAK_SECONDS:-600}"
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
# Only leaks inside Qt and the libraries below it are suppressed; see the file.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# Qt Test ends a test function after 5 minutes unless told otherwise.
export QTEST_FUNCTION_TIMEOUT=$(( (ZYK_SOAK_SECONDS + 7200) * 1000 ))

logs=build-asan/soak
mkdir -p "$logs"
failed=0

# run NAME COMMAND...: runs one test, prints its figures, its time and any
# sanitizer report; the whole output stays in build-asan/soak/NAME.log.
run() {
  local name=$1 log="$logs/$1.log" start=$SECONDS status=0
  shift
  echo "==> $name: $*"
  "$@" >"$log" 2>&1 || status=$?
  sed -n 's/^QINFO *: [^ ]* //p' "$log" | grep -E '^(fuzz|soak):' | sed 's/^/    /' || true
  echo "    wall time $((SECONDS - start)) s, exit status $status"
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$log"; then
    echo "    sanitizer report:"
    grep -E -A30 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" | head -60 | sed 's/^/      /'
  else
    echo "    sanitizer reports: none"
  fi
  if [ "$status" -ne 0 ]; then
    grep -E '^(FAIL!|   Loc:|   Actual|   Expected)' "$log" | head -20 | sed 's/^/    /' || true
    failed=1
  fi
}

# Without -maxwarnings 0 Qt Test drops every message after the 2000th,
# the closing figures included.
run fuzz build-asan/tst_parameters -maxwarnings 0 fuzz
run soak build-asan/tst_reliability -maxwarnings 0 soakRunKeepsSamplesAndMemoryBounded

if [ "$failed" -ne 0 ]; then
  echo "==> soak: FAILED (logs in $logs)"
  exit 1
fi
echo "==> soak: passed (logs in $logs)"
