# Sourced by the checks that need a screen: a virtual X display and a window
# manager on it. Each caller stops what it started ($xvfb_pid, $wm_pid) in
# its own EXIT trap, and has a fail function.

xvfb_pid=""
wm_pid=""

# start_display WIDTHxHEIGHT: Xvfb on a free display number (it writes the
# number to fd 3), exported as DISPLAY; on the number XVFB_DISPLAY names, if
# set (on a shared machine, one's own).
start_display() {
  local number_file
  number_file=$(mktemp)
  if [ -n "${XVFB_DISPLAY:-}" ]; then
    local number=${XVFB_DISPLAY#:}
    [ ! -e "/tmp/.X$number-lock" ] || fail "display :$number is taken"
    Xvfb ":$number" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    # Up once it answers.
    for _ in $(seq 300); do
      kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start on :$number"
      xdpyinfo -display ":$number" >/dev/null 2>&1 && echo "$number" >"$number_file" && break
      sleep 0.1
    done
  else
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
  fi
  for _ in $(seq 300); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
  done
  [ -s "$number_file" ] || fail "Xvfb did not report its display"
  DISPLAY=":$(head -n1 "$number_file")"
  export DISPLAY
  rm -f "$number_file"
}

# start_window_manager LOG: openbox on $DISPLAY, waited for until it has
# taken the screen.
start_window_manager() {
  openbox >"$1" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not take the screen"
}
