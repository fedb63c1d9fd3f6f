# Sourced by the checks that need a screen: a virtual X display and a window
# manager on it, and the waits for what they start. Each caller stops what it
# started ($xvfb_pid, $wm_pid) in its own EXIT trap, and has a fail function.

xvfb_pid=""
wm_pid=""

# How long a check waits for a thing it needs (a display, a window manager,
# a speech server, a screen reader, a window, a spoken text) before it gives
# up: minutes, since on a machine with every core busy a start can take that
# long; the waits end as soon as the thing is there. ZYK_WAIT sets it (s).
wait_bound=${ZYK_WAIT:-300}

# poll COMMAND...: runs COMMAND every tenth of a second until it succeeds or
# $wait_bound seconds have passed; $waited is how long it took, in seconds.
waited=0
poll() {
  local start=$SECONDS
  until "$@"; do
    waited=$((SECONDS - start))
    [ "$waited" -lt "$wait_bound" ] || return 1
    sleep 0.1
  done
  waited=$((SECONDS - start))
}

# wait_for WHAT COMMAND...: poll, failing with what it waited for and how long.
wait_for() {
  local what=$1
  shift
  poll "$@" || fail "waited $waited s for $what, in vain"
}

# Whether the process $1 still runs; fails naming $2 when it has ended.
still_running() {
  kill -0 "$1" 2>/dev/null || fail "$2 ended while it was waited for"
}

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
    xvfb_answers() {
      still_running "$xvfb_pid" "Xvfb on :$number"
      xdpyinfo -display ":$number" >/dev/null 2>&1 && echo "$number" >"$number_file"
    }
    wait_for "Xvfb to answer on :$number" xvfb_answers
  else
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
  fi
  xvfb_reported() {
    [ -s "$number_file" ] && return 0
    still_running "$xvfb_pid" "Xvfb"
    return 1
  }
  wait_for "Xvfb to report its display" xvfb_reported
  DISPLAY=":$(head -n1 "$number_file")"
  export DISPLAY
  rm -f "$number_file"
}

# start_window_manager LOG: openbox on $DISPLAY, waited for until it has
# taken the screen.
start_window_manager() {
  openbox >"$1" 2>&1 &
  wm_pid=$!
  wm_took_screen() {
    still_running "$wm_pid" "openbox (its log: $1)"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
  }
  wait_for "openbox to take the screen" wm_took_screen "$1"
}
