#!/usr/bin/env bash
# What a screen reader reads: starts the program on a virtual 1920 x 1080 X
# display (Xvfb) under a window manager (openbox), maximised as it starts,
# inside a private D-Bus session, where the AT-SPI bus starts on demand, and
# reads its accessible tree with pyatspi (scripts/atspi-check.py): one
# window, controls whose extents are where they are drawn on the zoomed page,
# the German names, roles, values with units, the information page's text,
# and the outcome of a run started through the accessible actions. Installs
# what it needs; fails, never skips, when it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-atspi: FAILED: $*" >&2
  exit 1
}
. scripts/virtual-display.sh

# Debian's interpreter, where python3-pyatspi lives (not one found first on PATH).
python=/usr/bin/python3

if [ "${1:-}" = --inside ]; then
  # Inside the session: the program with its accessibility bridge always on.
  log=build/check-atspi.log
  start_window_manager build/check-atspi.wm.log
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/zyklotron >"$log" 2>&1 &
  program=$!
  trap 'kill "$program" "$wm_pid" 2>/dev/null || true' EXIT
  status=0
  # Each of its waits has the bound $wait_bound; this one is for a reader that hangs.
  ZYK_WAIT=$wait_bound timeout $((wait_bound * 4)) "$python" scripts/atspi-check.py || status=$?
  kill -0 "$program" 2>/dev/null || { cat "$log" >&2; fail "the program ended early"; }
  [ "$status" -ne 124 ] || { cat "$log" >&2; fail "waited $((wait_bound * 4)) s for the AT-SPI reader to end, in vain"; }
  [ "$status" -eq 0 ] || { cat "$log" >&2; fail "the accessible tree over AT-SPI is not as expected"; }
  exit 0
fi

scripts/setup.sh at-spi2-core python3-pyatspi xvfb dbus-daemon openbox xdotool x11-utils ||
  fail "could not install at-spi2-core, python3-pyatspi, xvfb, dbus-daemon, openbox, xdotool and x11-utils"
for tool in Xvfb dbus-run-session timeout openbox xdotool xprop xwininfo "$python"; do
  command -v "$tool" >/dev/null || fail "$tool is not available"
done
"$python" -c 'import pyatspi' || fail "pyatspi does not load in $python"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zyklotron

trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
start_display 1920x1080

# The session bus ends with the command; the AT-SPI bus launcher that starts
# on demand inside it inherits the display. The buses' chatter goes to a log,
# shown when the check fails.
bus_log=build/check-atspi.bus.log
if ! dbus-run-session -- "$0" --inside 2>"$bus_log"; then
  cat "$bus_log" >&2
  fail "see the messages above"
fi
echo "check-atspi: passed"
