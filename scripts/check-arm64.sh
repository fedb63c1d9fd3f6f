#!/usr/bin/env bash
# The model on arm64, where long double is IEEE quad instead of x87 80-bit:
# builds the Qt-free model with tools/refruns.cpp natively and for aarch64,
# runs the arm64 build under qemu-aarch64, and requires the same steps,
# samples and result texts from both, and the recorded ones from the native
# build (tools/refruns.expected). Also checks that a long double no wider
# than double stops the build. Fails, never skips, when it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-arm64: FAILED: $*" >&2
  exit 1
}

[ "$(uname -m)" = x86_64 ] || fail "the native side of the comparison must be x86-64 (80-bit long double); this machine is $(uname -m)"

scripts/setup.sh g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user ||
  fail "could not install the cross compiler and qemu (Debian packages g++-aarch64-linux-gnu, libc6-dev-arm64-cross, qemu-user)"
for tool in g++ aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" >/dev/null || fail "$tool is not available, so the arm64 check cannot run"
done

out=build-arm64
mkdir -p "$out"
# The project's warning flags, warnings as errors, no fast-math; no
# contraction into fused multiply-adds, so every product is rounded as written.
flags=(-std=c++20 -O2 -Wall -Wextra -Werror -fno-fast-math -ffp-contract=off -Isrc/simulation -Isrc)
sources=(tools/refruns.cpp src/simulation/Model.cpp src/toolkit/DecimalDigits.cpp)

echo "building natively and for aarch64"
g++ "${flags[@]}" "${sources[@]}" -o "$out/refruns-x86_64"
# Static, so that qemu needs no aarch64 system root.
aarch64-linux-gnu-g++ "${flags[@]}" -static "${sources[@]}" -o "$out/refruns-aarch64"

# Where long double is no wider than double the model must not build.
if echo '#include "SimulationState.h"' |
  g++ -std=c++20 -mlong-double-64 -Isrc/simulation -fsyntax-only -x c++ - 2>"$out/narrow.err"; then
  fail "the model builds with a 64-bit long double; it must stop with a message"
fi
grep -q 'the model needs a long double with at least the 64-bit significand' "$out/narrow.err" ||
  fail "a 64-bit long double stopped the build without the model's message: $(cat "$out/narrow.err")"

echo "running natively"
"$out/refruns-x86_64" >"$out/x86_64.out" || fail "the native run failed"
cat "$out/x86_64.out"
grep '^result' "$out/x86_64.out" >"$out/x86_64.results" || fail "the native run printed no results"
diff -u tools/refruns.expected "$out/x86_64.results" ||
  fail "the native x86-64 results differ from the recorded ones in tools/refruns.expected"

echo "running under qemu-aarch64"
qemu-aarch64 "$out/refruns-aarch64" >"$out/aarch64.out" || fail "the arm64 run under qemu-aarch64 failed"
cat "$out/aarch64.out"
# Make sure the emulated program really computed in quad precision.
grep -q '^platform aarch64: long double with a 113-bit significand' "$out/aarch64.out" ||
  fail "the arm64 program did not report an aarch64 platform with quad-precision long double"
grep '^result' "$out/aarch64.out" >"$out/aarch64.results" || true
diff -u "$out/x86_64.results" "$out/aarch64.results" ||
  fail "the arm64 results under qemu differ from the native x86-64 results"

echo "check-arm64: $(wc -l <"$out/x86_64.results") runs give the same results on x86-64 and under qemu-aarch64"
