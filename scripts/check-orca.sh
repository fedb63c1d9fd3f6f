#!/usr/bin/env bash
# What a blind student hears: starts the program and the Orca screen reader
# (in German) on a virtual X display (Xvfb) under openbox, inside a private
# D-Bus session, with Orca's speech going to a null sound device and its
# debug log recording every utterance. Drives the window by keyboard with
# xdotool, finding each control by the name Orca's focus reaches on Tab, and
# checks the log: every stop heard on the first Tab round (and no text
# field heard letting go of its selection), the start and end
# of the reference run at full speed, a result field heard once, the keyboard
# help after F1 heard once and reviewed by Orca's flat review without the
# page beneath, the information page read by Orca's say-all, the field
# slider's value with its unit and no bare number, on focus and on an arrow
# key, an invalid entry in the voltage field, a diagram zoom spinner's span;
# then the lesson by its keys alone (Alt+U to the voltage field, Alt+S for
# START, Alt+A): a wrong entry refused naming its field and entry, the focus
# back in that field after OK, the entry set right said valid once with its
# value, "Kein Lauf", three runs in all; in the series window the table
# saying where its cursor is as Tab enters it, Down naming the row's run,
# choosing every row said, and the chart with its fitted line said in words
# with its three points as numbers. Then the window once more in English
# (--sprache en): the run's start and end, a reading, the keyboard help, the
# information page by say-all and the field slider, all in English with
# decimal points, and no group heard with a stray label.
# Goes on past a missed check and names each. Installs what it needs;
# fails, never skips, when it cannot run. XVFB_DISPLAY picks the display.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-orca: FAILED: $*" >&2
  exit 1
}
. scripts/virtual-display.sh

if [ "${1:-}" = --inside ]; then
  language=${2:-de}
  log=build/check-orca.speech.log
  rm -f "$log"
  start_window_manager build/check-orca.wm.log
  # The speech server of this session, in the foreground, playing to ALSA
  # (the null device of this home) rather than to PulseAudio, which is not
  # running here and on which it would wait.
  socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
  speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$socket" >build/check-orca.speechd.log 2>&1 &
  speech=$!
  # Orca waits for ever on a socket that no server answers: it starts once
  # this server listens.
  speech_listens() {
    [ -S "$socket" ] && return 0
    kill -0 "$speech" 2>/dev/null || { cat build/check-orca.speechd.log >&2; fail "the speech server did not start"; }
    return 1
  }
  poll speech_listens ||
    { cat build/check-orca.speechd.log >&2; fail "waited $waited s for the speech server's socket $socket, in vain"; }

  # The real Orca, in German as a German student runs it, with three things
  # of its start-up changed: its debug log is written line by line (Python
  # would hold the last utterances back in its buffer), and an Orca that
  # other users of this machine run in their own sessions neither stops this
  # one nor is stopped by it: it looks for no other Orca, and its process
  # keeps its own name (Orca names itself "orca", which another Orca's start
  # or end finds and kills).
  LANG=de_DE.UTF-8 LANGUAGE=de ORCA_LOG="$log" \
    /usr/bin/python3 - --debug-file="$log" >build/check-orca.orca.log 2>&1 <<'PY' &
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
orca["main"].__globals__["setProcessName"] = lambda name: False
sys.exit(orca["main"]())
PY
  orca=$!
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/zyklotron --sprache "$language" \
    >build/check-orca.program.log 2>&1 &
  program=$!
  # Orca does not end on SIGTERM while it waits for its speech.
  # The speech server is waited for (then killed): the next pass starts its own.
  speech_ended() { ! kill -0 "$speech" 2>/dev/null; }
  stop_speech() {
    kill "$speech" 2>/dev/null || return 0
    poll speech_ended || kill -9 "$speech" 2>/dev/null || true
  }
  trap 'kill "$program" "$wm_pid" 2>/dev/null; kill -9 "$orca" 2>/dev/null; stop_speech' EXIT

  lines() { wc -l <"$log" 2>/dev/null || echo 0; }
  # What Orca said after line $1 of its log (up to line $2), one utterance a line.
  said() {
    sed -n "$(($1 + 1)),${2:-\$}p" "$log" | grep "SPEECH OUTPUT: '" |
      sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?\[?\{'established'.*$//"
  }
  # Waits until Orca has said something matching $1 since line $2; else
  # $unheard says for how long it waited.
  unheard=""
  said_since() { said "$2" | grep -q -- "$1"; }
  heard() {
    unheard=""
    poll said_since "$1" "$2" && return 0
    unheard="waited $waited s for \"$1\""
    return 1
  }
  # Waits until Orca's say-all has read something matching $1 since line $2
  # (say-all speaks past the log's utterances).
  read_since() { sed -n "$(($2 + 1)),\$p" "$log" | grep "SAY ALL: .*'" | grep -q -- "$1"; }
  read_all() {
    unheard=""
    poll read_since "$1" "$2" && return 0
    unheard="waited $waited s for say-all to read \"$1\""
    return 1
  }
  # A missed check, with what Orca said since line $2; the check goes on.
  missed=0
  miss() {
    echo "check-orca: Orca said:" >&2
    said "$2" | sed 's/^/  /' >&2
    echo "check-orca: MISSED: $1${unheard:+ ($unheard)}" >&2
    unheard=""
    missed=$((missed + 1))
  }
  key() { xdotool key --delay 150 "$@"; }

  # Waits until Orca's focus has moved after line $1: where to in $focus
  # ("[role | name]"), the line of the move in $moved.
  focus="" moved=0
  focus_moved() {
    local found
    found=$(sed -n "$(($1 + 1)),\$p" "$log" | grep -n "Changing locusOfFocus from .* to \[" | tail -n 1)
    [ -n "$found" ] || return 1
    moved=$(($1 + ${found%%:*}))
    focus=$(echo "$found" | sed -E 's/^.* to (\[.*\])\. Notify.*$/\1/')
  }
  focus_after() { poll focus_moved "$1"; }
  # Presses $2 (Tab or shift+Tab) until Orca's focus is on the control named
  # $1: found by its name, however many stops lie between. The log's line
  # before the last key in $arrived.
  arrived=0
  tab_to() {
    for _ in $(seq 60); do
      arrived=$(lines)
      key "${2:-Tab}"
      focus_after "$arrived" || fail "Orca's focus did not move on ${2:-Tab} (waited $waited s)"
      case "$focus" in *"| $1]") return 0 ;; esac
    done
    fail "Tab did not reach \"$1\""
  }

  # Waits until Orca's focus has come to the control named $1 after line $2.
  focus_on() {
    for _ in $(seq 100); do
      sed -n "$(($2 + 1)),\$p" "$log" | grep -q "Changing locusOfFocus from .* to \[.* | $1\]" && return 0
      sleep 0.1
    done
    return 1
  }

  # The window is there and Orca has said where the focus is (START).
  heard "START" 0 || { tail -n 50 "$log" >&2; fail "Orca did not speak the window's focus ($unheard)"; }
  [ "$(ps -o comm= -p "$orca")" != orca ] || fail "this Orca took the name \"orca\", which other Orcas find and kill"

  if [ "$language" = en ]; then
    # Full speed, then START: the run's start and end in English.
    tab_to "Simulation speed"
    key End
    tab_to START shift+Tab
    mark=$(lines)
    key space
    heard "The particle left the cyclotron after [0-9.]* microseconds with [0-9.]* kiloelectronvolts" "$mark" ||
      miss "no end of the run in English" "$mark"
    heard "Run started" "$mark" || miss "no start of the run in English" "$mark"
    tab_to "Speed in millions of metres per second"
    heard "^0\.951" "$arrived" || miss "the speed field's reading was not heard with a decimal point" "$arrived"
    mark=$(lines)
    key F1
    heard "Keyboard help" "$mark" || miss "F1 opened no English keyboard help" "$mark"
    key Escape
    tab_to Info shift+Tab
    mark=$(lines)
    key space
    heard "The Cyclotron" "$mark" || miss "the English information page was not read" "$mark"
    mark=$(lines)
    key KP_Add
    read_all "The program simulates the path of positive ions" "$mark" ||
      miss "say-all did not read the English information page" "$mark"
    key Escape
    tab_to "Magnetic field" shift+Tab
    heard "0\.16 tesla" "$arrived" || miss "the field slider's value was not heard in English" "$arrived"
    mark=$(lines)
    key Right
    heard "0\.1601 tesla" "$mark" || miss "the field slider's step was not heard in English" "$mark"
    # Entering a group Orca says its name alone: no label of it that labels
    # nothing ("Radius of curvature", "Dee voltage U  Magnetic field B").
    stray=$(sed -n "s/^.*unrelatedLabels=\[\(..*\)\]$/\1/p" "$log" | sort -u)
    [ -z "$stray" ] || miss "Orca read a group's stray labels in English: $stray" 0
    kill -0 "$program" 2>/dev/null || fail "the program ended early"
    grep -E "SPEECH OUTPUT|SAY ALL" "$log" >build/check-orca.heard-en.log || true
    [ "$missed" -eq 0 ] || fail "$missed checks missed in English"
    exit 0
  fi

  # Once round the window from START: every stop is heard, the result
  # fields too (their first focus came with selection and caret events
  # ahead of it, which Orca took for the focus without speaking it).
  round=$(lines)
  tab_to START
  for field in "Geschwindigkeit in Millionen Metern pro Sekunde" "Zeit in Mikrosekunden" \
    "Kinetische Energie in Kiloelektronenvolt" "Krümmungsradius in Metern"; do
    said "$round" | grep -q "^$field" || miss "the result field \"$field\" was silent on the first Tab round" "$round"
  done
  # A text field that Tab left lets go of its selection unheard.
  ! said "$round" | grep -q "nicht mehr ausgewählt" ||
    miss "a text field was heard letting go of its selection on the first Tab round" "$round"
  # ... nor the selection Tab makes as it enters, ahead of its name.
  ! said "$round" | grep -qx "ausgewählt" ||
    miss "a text field was heard selecting its text as Tab entered it" "$round"

  # Full speed: the speed slider to its end, back to START, Space.
  tab_to Simulationsgeschwindigkeit
  key End
  tab_to START shift+Tab
  mark=$(lines)
  key space
  heard "Das Teilchen hat das Zyklotron nach [0-9,]* Mikrosekunden mit [0-9,]* Kiloelektronenvolt verlassen" "$mark" ||
    miss "no announcement at the end of the run" "$mark"
  # The start too, though the end follows it within a fraction of a second.
  heard "Lauf gestartet" "$mark" || miss "the start of the run was not heard" "$mark"
  ! said "$mark" | grep -q "Benachrichtigung" || miss "an announcement was heard with its role" "$mark"

  # A result field: its name, reading and unit once, nothing of a selection,
  # neither on the way in nor on the way out.
  tab_to "Geschwindigkeit in Millionen Metern pro Sekunde"
  field=$arrived
  tab_to "Kinetische Energie in Kiloelektronenvolt"
  # Up to the next field's words, wherever the log's marks fell.
  [ "$(said "$field" | sed '/^Kinetische Energie in Kiloelektronenvolt/,$d' | grep -o "0,951" | wc -l)" -eq 1 ] ||
    miss "the speed field's reading was not heard once" "$field"
  tab_to "Zeit in Mikrosekunden"
  # From the field's own words on: what the control before it said can reach
  # the log after the Tab that left it.
  ! said "$field" | sed -n '/^Geschwindigkeit in Millionen Metern pro Sekunde/,$p' | grep -q "ausgewählt" ||
    miss "a result field was heard as selected" "$field"

  # F1: the help's text, heard once; Orca's flat review (the review keys of
  # the desktop layout: 7, 8, 9 on the keypad) reads its lines and nothing
  # of the page beneath.
  mark=$(lines)
  key F1
  focus_after "$mark" && [ "$focus" = "[text | Tastaturhilfe]" ] || miss "F1 gave the help's text no focus" "$mark"
  heard "Tastaturhilfe" "$mark" || miss "F1 opened no keyboard help that Orca reads" "$mark"
  review=$(lines)
  key KP_Up
  heard "Tab, Umschalt+Tab" "$review" || miss "flat review did not read the help's line" "$review"
  [ "$(said "$mark" "$review" | grep -o "Tastaturhilfe" | wc -l)" -eq 1 ] ||
    miss "the help was not heard once" "$mark"
  for _ in $(seq 14); do key KP_Page_Up; done
  for _ in $(seq 16); do key KP_Home; done
  key KP_Up
  heard "F1: diese Hilfe öffnen" "$review" || miss "flat review did not reach the help's last line" "$review"
  ! said "$review" | grep -vE "^(Tab, |Alt\+|Pfeiltasten|Leertaste|F11|Strg\+|Kontextmenü|Esc:|F1:|Tastaturhilfe schließen)" |
    grep -q . || miss "flat review read more than the help's lines" "$review"
  key Escape

  # Info: the information page's text takes the focus and is read; Orca's
  # say-all (keypad +) reads on from its first sentences. Esc goes back to Info.
  tab_to Info shift+Tab
  mark=$(lines)
  key space
  heard "Das Zyklotron" "$mark" || miss "the information page's text was not read" "$mark"
  mark=$(lines)
  key KP_Add
  read_all "Das Programm simuliert die Bahn positiver Ionen" "$mark" &&
    read_all "Die Ionen werden im Zentrum erzeugt" "$mark" || miss "say-all did not read the information page" "$mark"
  key Escape

  # The field slider: its name and value with unit on the way in, no bare
  # number; an arrow key speaks the value alone.
  tab_to Magnetfeld shift+Tab
  heard "0,16 Tesla" "$arrived" || miss "the field slider's value was not heard with its unit" "$arrived"
  ! said "$arrived" | grep -oE "0[.,]16[0-9]*( Tesla)?" | grep -qvx "0,16 Tesla" ||
    miss "the field slider's value was also heard as a bare number" "$arrived"
  mark=$(lines)
  key Right
  heard "0,1601 Tesla" "$mark" || miss "the field slider's step was not heard with its unit" "$mark"
  said "$mark" | grep -v "^Rechts" | grep -qx "0,1601 Tesla\.\?" || miss "the field slider's step was not heard alone" "$mark"

  # On to the voltage field; an x makes its entry invalid.
  tab_to "Beschleunigungsspannung in Volt"
  mark=$(lines)
  key x
  heard "ngültig" "$mark" || miss "the invalid entry was not spoken as such" "$mark"

  # Back on the field slider, its new value.
  tab_to Magnetfeld shift+Tab
  heard "0,1601 Tesla\. Stärke" "$arrived" || miss "the field slider was heard with an old value" "$arrived"

  # A zoom spinner of the diagrams speaks the span it shows.
  tab_to "t-v und t-E Diagramme"
  key space
  tab_to "Zoom der t-Achse des t-v-Diagramms" shift+Tab
  heard "Zeitachse bis 4,8 Mikrosekunden" "$arrived" || miss "the zoom spinner did not say its span" "$arrived"
  mark=$(lines)
  key Right
  heard "Zeitachse bis 4,0 Mikrosekunden" "$mark" || miss "the zoom spinner's step did not say its span" "$mark"
  ! said "$mark" | grep -qx "[0-9]*\.\?" || miss "the zoom spinner's step was heard as a bare number" "$mark"

  # The lesson's two more runs by its keys alone, from wherever the focus
  # is: Alt+U to the voltage field, Alt+S for START. A wrong entry is
  # refused naming its field and entry, and the focus waits in the field
  # after OK; set right, the field is said valid once, with the whole value
  # that holds, as the run starts. Alt+A says there is no run after it.
  key Escape
  key alt+u
  key ctrl+a
  xdotool type --delay 100 abc
  mark=$(lines)
  key alt+s
  heard "Beschleunigungsspannung: abc ist keine Zahl" "$mark" ||
    miss "the refusal did not name the field and its entry" "$mark"
  mark=$(lines)
  key Return
  focus_on "Beschleunigungsspannung in Volt" "$mark" || miss "after the refusal the focus was not on its field" "$mark"
  key ctrl+a
  mark=$(lines)
  xdotool type --delay 100 280
  key alt+s
  heard "Das Teilchen hat das Zyklotron nach" "$mark" || miss "the run at 280 V did not end" "$mark"
  heard "Eingabe wieder gültig: 280 Volt" "$mark" || miss "the entry set right was not said valid with its value" "$mark"
  [ "$(said "$mark" | grep -c "wieder gültig")" -eq 1 ] || miss "the entry set right was not said valid once" "$mark"
  mark=$(lines)
  key alt+a
  heard "Kein Lauf" "$mark" || miss "Alt+A did not say that no run is going" "$mark"
  key alt+u
  key ctrl+a
  xdotool type --delay 100 1120
  mark=$(lines)
  key alt+s
  heard "Das Teilchen hat das Zyklotron nach" "$mark" || miss "the run at 1120 V did not end" "$mark"

  # The series window: the table says where its cursor is as Tab enters
  # it, Down names the row's run before its cells, choosing rows is said;
  # drawing the chart with its fitted line says the chart in words, the
  # slope's unit in words and the points as numbers with their distance
  # from the line.
  mark=$(lines)
  key ctrl+m
  focus_after "$mark" || miss "Ctrl+M moved no focus into the series window" "$mark"
  entered=$(lines)
  for _ in $(seq 12); do
    arrived=$(lines)
    key Tab
    focus_after "$arrived" || break
    case "$focus" in *"Tabelle der Läufe]" | "[table"*) break ;; esac
  done
  heard "Zeile 1 von 3: Lauf 1, Proton, 560 Volt; Spalte" "$entered" ||
    miss "entering the table did not say its row and column" "$entered"
  mark=$(lines)
  key Down
  heard "Lauf 2, Proton, 280 Volt" "$mark" || miss "Down did not name the row's run" "$mark"
  mark=$(lines)
  key ctrl+a
  heard "3 Läufe gewählt" "$mark" || miss "choosing every row was not said" "$mark"
  key alt+g
  mark=$(lines)
  key alt+z
  heard "3 Messpunkte, Ausgleichsgerade: Steigung [0-9,-]* Mikrosekunden mal Volt" "$mark" ||
    miss "drawing the chart did not say its points and the fitted line's slope in words" "$mark"
  heard "Lauf 3: x [0-9,]*, y [0-9,]*, [0-9,]* \(über\|unter\) der Geraden" "$mark" ||
    miss "the chart's points were not said as numbers with their distance from the line" "$mark"

  kill -0 "$program" 2>/dev/null || fail "the program ended early"
  grep -E "SPEECH OUTPUT|SAY ALL" "$log" >build/check-orca.heard.log || true
  [ "$missed" -eq 0 ] || fail "$missed checks missed"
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
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
# Each pass has a runtime folder of its own, so its speech server's socket
# and lock are new: a server of the pass before that is still ending would
# take Orca's connection and never answer it.
runtime() {
  mkdir -m 700 -p "$home/run-$1"
  echo "$home/run-$1"
}
export GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0

bus_log=build/check-orca.bus.log
# A pass ends by itself, at once on a failure and after each missed check's
# wait otherwise; the bound is for a pass that hangs.
pass_bound=$((wait_bound * 8))
orca_pass() {
  local status=0
  XDG_RUNTIME_DIR=$(runtime "$1") timeout "$pass_bound" dbus-run-session -- "$0" --inside "$1" 2>"$bus_log" || status=$?
  [ "$status" -eq 0 ] && return 0
  cat "$bus_log" >&2
  [ "$status" -ne 124 ] || fail "waited $pass_bound s for the pass in \"$1\" to end, in vain"
  fail "see the messages above (\"$1\")"
}
orca_pass de
echo "check-orca: what Orca said:"
grep -E "Lauf gestartet|Das Teilchen|Tesla|Tastaturhilfe|Das Zyklotron|ngültig|in Metern|0,951|Zeitachse|Das Programm|ist keine Zahl|wieder gültig|Kein Lauf|Zeile [0-9]|Lauf [0-9], |Lauf gewählt|Läufe gewählt|Messpunkte" \
  build/check-orca.heard.log | sed -E "s/^.*(SPEECH OUTPUT: '|SAY ALL: \[[^]]*\] ')//; s/' ?\[?\{'established'.*$//" |
  cut -c1-120 | sed 's/^/  /'

# The same window in English (the choice is kept in this home).
orca_pass en
echo "check-orca: what Orca said in English:"
grep -E "Run started|The particle|tesla|Keyboard help|The Cyclotron|0\.951|The program" \
  build/check-orca.heard-en.log | sed -E "s/^.*(SPEECH OUTPUT: '|SAY ALL: \[[^]]*\] ')//; s/' ?\[?\{'established'.*$//" |
  cut -c1-120 | sed 's/^/  /'
echo "check-orca: passed"
