#!/usr/bin/env bash
# The page fits the maximised window from its first frame: starts the program
# 20 times (ZYK_STARTS) on a virtual 1920 x 1080 X display (Xvfb) under a
# window manager (openbox), maximised as it starts, each time with a fresh
# configuration folder as at the very first start, and reads the page's zoom
# off the screen: the width of the page across the middle of the window, as
# soon as the page shows and again once the picture has settled. Every
# reading must be the zoom that fits the window's client area. Installs what
# it needs; fails, never skips, when it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-maximised: FAILED: $*" >&2
  exit 1
}
. scripts/virtual-display.sh

scripts/setup.sh xvfb openbox xdotool x11-utils imagemagick ||
  fail "could not install xvfb, openbox, xdotool, x11-utils and imagemagick"
for tool in Xvfb openbox xdotool xprop xwininfo import timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not available"
done

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zyklotron

starts=${ZYK_STARTS:-20}
work=$(mktemp -d)
program=""
trap 'kill $program 2>/dev/null || true; kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
start_display 1920x1080
start_window_manager "$work/openbox.log"

# The designed page.
page_width=1037
page_height=753

# win_value WINDOW FIELD: a number xwininfo gives for the window.
win_value() {
  xwininfo -id "$1" | sed -n "s/^ *$2: *\(-\?[0-9]*\).*/\1/p"
}

# page_across WINDOW: the width of what differs from the window's own colour
# along the middle row of its client area, or nothing when the page does
# not show there yet.
page_across() {
  local x y w h
  x=$(win_value "$1" "Absolute upper-left X") || return 0
  y=$(win_value "$1" "Absolute upper-left Y") || return 0
  w=$(win_value "$1" Width) || return 0
  h=$(win_value "$1" Height) || return 0
  [ -n "$w" ] && [ -n "$h" ] || return 0
  import -window root -crop "${w}x1+${x}+$((y + h / 2))" txt:- 2>/dev/null |
    awk 'NR == 1 { next }
         { split($1, at, /[,:]/); colour[at[1]] = $3; n = at[1] + 1 }
         END {
           if (n < 3) exit
           ground = colour[0]; first = -1; last = -1
           for (i = 0; i < n; i++) if (colour[i] != ground) { if (first < 0) first = i; last = i }
           if (first > 0) print last - first + 1
         }'
}

for start in $(seq "$starts"); do
  # As at the very first start: no kept window places, no kept series.
  export XDG_CONFIG_HOME=$work/config-$start XDG_DATA_HOME=$work/data-$start
  QT_QPA_PLATFORM=xcb build/zyklotron >"$work/program.log" 2>&1 &
  program=$!
  id=$(timeout 60 xdotool search --sync --onlyvisible --name Zyklotron | head -n1) ||
    fail "start $start: the window did not show"
  for _ in $(seq 300); do
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT && break
    sleep 0.05
  done
  xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "start $start: not maximised"

  # The first reading once the page shows, then until five in a row agree.
  first=""
  for _ in $(seq 400); do
    first=$(page_across "$id")
    [ -n "$first" ] && break
    sleep 0.05
  done
  [ -n "$first" ] || fail "start $start: the page did not show"
  settled=$first same=0
  for _ in $(seq 200); do
    sleep 0.1
    now=$(page_across "$id")
    if [ "$now" = "$settled" ]; then
      same=$((same + 1))
      [ "$same" -ge 5 ] && break
    else
      settled=$now same=0
    fi
  done
  [ "$same" -ge 5 ] || fail "start $start: the page did not settle"

  w=$(win_value "$id" Width)
  h=$(win_value "$id" Height)
  fitted=$(awk -v w="$w" -v h="$h" -v pw=$page_width -v ph=$page_height \
    'BEGIN { z = w / pw; if (h / ph < z) z = h / ph; printf "%.0f", pw * z }')
  zoom() { awk -v a="$1" -v pw=$page_width 'BEGIN { printf "%.3f", a / pw }'; }
  echo "check-maximised: start $start: client ${w}x$h, zoom $(zoom "$first") at first, $(zoom "$settled") settled," \
    "$(zoom "$fitted") fits"
  for reading in "$first" "$settled"; do
    [ $((reading - fitted)) -le 2 ] && [ $((fitted - reading)) -le 2 ] ||
      fail "start $start: the page is $reading pixels wide, $fitted fit the window"
  done
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
done
echo "check-maximised: passed ($starts starts)"
