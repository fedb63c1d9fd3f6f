#!/usr/bin/env bash
# What a blind student hears: starts the program and the Orca screen reader
# on a virtual X display (Xvfb) under openbox, inside a private D-Bus session,
# with Orca's speech going to a null sound device and its debug log recording
# every utterance. Drives the window by keyboard with xdotool and checks the
# log for the end of the reference run at full speed, a field slider's value
# with its unit on an arrow key, the keyboard help after F1, the information
# page's text and an invalid entry in the voltage field. Installs what it needs; fails, never skips,
# when it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-orca: FAILED: $*" >&2
  exit 1
}
. scripts/virtual-display.sh

if [ "${1:-}" = --inside ]; then
  log=build/check-orca.speech.log
  rm -f "$log"
  start_window_manager build/check-orca.wm.log
  # The speech server of this session, in the foreground, playing to ALSA
  # (the null device of this home) rather than to PulseAudio, which is not
  # running here and on which it would wait.
  speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" >build/check-orca.speechd.log 2>&1 &
  speech=$!

  # The real Orca, with two things of its start-up changed: its debug log is
  # written line by line (Python would hold the last utterances back in its
  # buffer), and an Orca that other users of this machine run in their own
  # sessions neither stops this one nor is stopped by it.
  ORCA_LOG="$log" /usr/bin/python3 - --debug-file="$log" >build/check-orca.orca.log 2>&1 <<'PY' &
import builtins, os, runpy, sys
log, plain_open = os.environ["ORCA_LOG"], builtins.open
def open_log_by_line(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, 1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = open_log_by_line
sys.argv[0] = "/usr/bin/orca"
orca = runpy.run_path("/usr/bin/orca", run_name="orca_check")
# run_path returns a copy of the script's globals; main looks its helpers
# up in the script's own, so the patch goes there.
orca["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(orca["main"]())
PY
  orca=$!
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/zyklotron >build/check-orca.program.log 2>&1 &
  program=$!
  # Orca does not end on SIGTERM while it waits for its speech.
  trap 'kill "$program" "$wm_pid" "$speech" 2>/dev/null; kill -9 "$orca" 2>/dev/null || true' EXIT

  # Waits until Orca has said something matching $1 since the log had $2 lines.
  heard() {
    local pattern=$1 since=$2
    for _ in $(seq 200); do
      tail -n +"$((since + 1))" "$log" 2>/dev/null | grep "SPEECH OUTPUT" | grep -q -- "$pattern" && return 0
      sleep 0.1
    done
    return 1
  }
  lines() { wc -l <"$log" 2>/dev/null || echo 0; }
  key() { xdotool key --delay 150 "$@"; sleep 0.3; }

  # The window is there and Orca has said where the focus is (START).
  heard "START" 0 || { tail -n 50 "$log" >&2; fail "Orca did not speak the window's focus"; }

  # Full speed: Tab to the speed slider, End, back to START, Space.
  key Tab Tab End shift+Tab shift+Tab
  mark=$(lines)
  key space
  heard "Das Teilchen hat das Zyklotron nach [0-9,]* µs mit [0-9,]* keV verlassen" "$mark" ||
    { tail -n 60 "$log" >&2; fail "no announcement at the end of the run"; }
  # The start too, though the end follows it within a fraction of a second.
  heard "Lauf gestartet" "$mark" || { tail -n 60 "$log" >&2; fail "the start of the run was not heard"; }

  mark=$(lines)
  key F1
  heard "Tastaturhilfe" "$mark" || { tail -n 40 "$log" >&2; fail "F1 opened no keyboard help that Orca reads"; }
  key Escape

  # Info (just before START): the information page's text takes the focus
  # and is read; Esc goes back to Info, Tab on to START.
  key shift+Tab
  mark=$(lines)
  key space
  heard "Das Zyklotron" "$mark" || { tail -n 40 "$log" >&2; fail "the information page's text was not read"; }
  key Escape Tab

  # Back from START to the field slider, one step to the right.
  key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  mark=$(lines)
  key Right
  heard "[0-9] Tesla" "$mark" || { tail -n 40 "$log" >&2; fail "the field slider's value was not spoken with its unit"; }
  ! tail -n +"$((mark + 1))" "$log" | grep "SPEECH OUTPUT" | grep -q "'0\.16" ||
    fail "the field slider's value was also spoken as a bare number"

  # On to the voltage field; an x makes its entry invalid.
  key Tab
  mark=$(lines)
  key x
  heard "ngültig" "$mark" || { tail -n 40 "$log" >&2; fail "the invalid entry was not spoken as such"; }

  kill -0 "$program" 2>/dev/null || fail "the program ended early"
  grep "SPEECH OUTPUT" "$log" >build/check-orca.heard.log || true
  exit 0
fi

scripts/setup.sh orca at-spi2-core xvfb dbus-daemon openbox xdotool x11-utils ||
  fail "could not install orca, at-spi2-core, xvfb, dbus-daemon, openbox, xdotool and x11-utils"
for tool in orca speech-dispatcher Xvfb dbus-run-session openbox xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not available"
done

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zyklotron

# Orca's preferences and the sound device in a home of their own: the
# default ALSA device discards what the speech synthesiser plays.
home=$(mktemp -d)
cat >"$home/.asoundrc" <<'ALSA'
pcm.!default { type null }
ALSA
mkdir -p "$home/.config/speech-dispatcher" "$home/speech-dispatcher"
{ cat /etc/speech-dispatcher/speechd.conf; echo 'AudioOutputMethod "alsa"'; } \
  >"$home/.config/speech-dispatcher/speechd.conf"
ln -s /etc/speech-dispatcher/modules "$home/.config/speech-dispatcher/modules"

trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$home"' EXIT
start_display 1920x1080
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home"
export GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0

bus_log=build/check-orca.bus.log
if ! timeout 110 dbus-run-session -- "$0" --inside 2>"$bus_log"; then
  cat "$bus_log" >&2
  fail "see the messages above"
fi
echo "check-orca: what Orca said:"
grep -E "Lauf gestartet|Das Teilchen|Tesla|Tastaturhilfe|Das Zyklotron|ngültig" build/check-orca.heard.log | sed 's/^/  /'
echo "check-orca: passed"
