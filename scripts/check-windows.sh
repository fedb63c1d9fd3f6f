#!/usr/bin/env bash
# The program for Windows, run under Wine on Xvfb (with a window manager):
# makes both products (scripts/package-windows.sh, which builds Qt for
# Windows once into its cache), then requires
#  - the model's reference runs (zyk_refruns.exe) to give tools/refruns.expected;
#  - the test suite built for Windows to pass on the offscreen platform
#    (tst_layers checks the source tree with bash, which Wine cannot start);
#  - the installer's first question (the language) to be German on a German
#    system and English on an English one;
#  - the installer to install silently, the installed program to answer
#    --version and to open its window on the windows platform, and the
#    uninstaller to remove every file, the Start-menu entry and its
#    registration;
#  - the portable folder to start from a path with a space and an umlaut,
#    and to write nothing beside itself.
# Wine runs in a prefix of its own in build-win/. Fails, never skips.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-windows: FAILED: $*" >&2
  exit 1
}
. scripts/virtual-display.sh

scripts/setup.sh g++-mingw-w64-x86-64-posix wine wine64 nsis icoutils zip unzip xvfb openbox x11-utils xdotool locales ||
  fail "could not install what the check needs (MinGW-w64, wine, nsis, icoutils, zip, xvfb, openbox, xdotool, locales)"

products=$(scripts/package-windows.sh) || fail "making the Windows products failed"
zip=$(sed -n 1p <<<"$products")
setup=$(sed -n 2p <<<"$products")
qt=$(scripts/build-qt-windows.sh | tail -n1) || fail "Qt for Windows could not be built (see above)"
out=$PWD/build-win
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
echo "check-windows: $(basename "$zip") $(du -k "$zip" | cut -f1) KiB, $(basename "$setup") $(du -k "$setup" | cut -f1) KiB"

echo "check-windows: building the tests and the reference runs for Windows"
cmake --build "$out" || fail "the Windows build of the tests failed"

export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: nothing here needs them, and Wine would ask to fetch them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine hands Qt's variables to Windows programs only as WINEQT_...; the
# installed and the portable program run on the real windows platform.
unset QT_QPA_PLATFORM WINEQT_QPA_PLATFORM WINEPATH

# One X server and window manager for everything Wine shows.
cleanup() {
  wineserver -k 2>/dev/null || true
  kill $wm_pid $xvfb_pid 2>/dev/null || true
}
trap cleanup EXIT
start_display 1600x1000
start_window_manager "$out/openbox.log"

rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || fail "wine could not create its prefix"
wineserver -w

# The tests and the reference runs find the Qt libraries and MinGW's runtime
# through WINEPATH; the installed and the portable program only beside
# themselves. Qt finds its plugins beside its own folder.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
dll_path="$(winepath -w "$qt/bin");$(winepath -w "$gcc_dir");$(winepath -w "$pthread_dir")"

echo "check-windows: reference runs"
WINEPATH=$dll_path wine "$out/zyk_refruns.exe" >"$out/refruns.out" || fail "zyk_refruns.exe failed under wine"
tr -d '\r' <"$out/refruns.out" | grep '^result' >"$out/refruns.results" || fail "zyk_refruns.exe printed no results"
cat "$out/refruns.results"
diff -u tools/refruns.expected "$out/refruns.results" ||
  fail "the reference runs under wine differ from tools/refruns.expected"

echo "check-windows: the test suite under wine"
# The layer checks read the source tree with bash, which a Windows program
# cannot start; they run on Linux.
suite_log=$out/wine-tests.log
# Under Wine on a busy machine one test function can take longer than Qt
# Test's default watchdog of 300 s; ctest's own limit (1200 s a program)
# still ends a hang.
export QTEST_FUNCTION_TIMEOUT=1100000
if ! WINEPATH=$dll_path ctest --test-dir "$out" -V --no-tests=error -E '^(tst_)?layers$' >"$suite_log" 2>&1; then
  grep -a -E "^[0-9]+: (FAIL|QFATAL|QWARN)|Test +#|tests passed" "$suite_log" >&2 || true
  fail "tests failed under wine (all output in $suite_log)"
fi
grep -a -E "Test +#" "$suite_log"
# Every test program of tests/ but the layer check, each with its totals.
expected=$(find tests -name 'tst_*.cpp' ! -name 'tst_layers.cpp' | wc -l)
ran=$(grep -a -oE "tests passed, 0 tests failed out of [0-9]+" "$suite_log" | grep -oE "[0-9]+$" || true)
totals=$(grep -a -cE "^[0-9]+: Totals:" "$suite_log" || true)
[ "$ran" = "$expected" ] && [ "$totals" = "$expected" ] ||
  fail "$expected test programs expected under wine; ctest ran ${ran:-none}, ${totals:-no} of them reported totals"
grep -a -E "^[0-9]+: SKIP" "$suite_log" | sed 's/^[0-9]*: SKIP *: /check-windows: skipped: /' || true
grep -a -E "^[0-9]+: Totals:" "$suite_log" | awk '{ p += $3; s += $7 } END {
  printf "check-windows: %d test functions and rows passed under wine, %d skipped\n", p, s }'

installed='C:\Program Files\Zyklotron'
installed_unix=$WINEPREFIX/drive_c/Program\ Files/Zyklotron
start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Zyklotron.lnk
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zyklotron'

echo "check-windows: the installer's language question"
# Its words follow the system's language, which Wine takes from the locale:
# German on a German system, English on an English one.
for locale in de_DE en_US; do
  locale -a | grep -qix "$locale.utf8" || localedef -i "$locale" -f UTF-8 "$locale.UTF-8" ||
    fail "could not make the locale $locale.UTF-8"
done
# question_title LOCALE: the title of the installer's first window, which is then cancelled.
question_title() {
  LANG=$1 LC_ALL=$1 wine "$setup" >/dev/null 2>&1 &
  local installer=$! window
  window=$(timeout 120 xdotool search --sync --onlyvisible --name '^(Sprache|Language|Installer Language)$' | head -n1) ||
    { kill "$installer"; return 1; }
  xdotool getwindowname "$window"
  xdotool windowactivate --sync "$window" key Escape
  wait "$installer" || true
}
title=$(question_title de_DE.UTF-8) || fail "the installer showed no language question"
[ "$title" = Sprache ] || fail "the installer's first question is titled '$title' on a German system"
title=$(question_title en_US.UTF-8) || fail "the installer showed no language question in English"
[ "$title" = Language ] || fail "the installer's first question is titled '$title' on an English system"
wineserver -w
[ ! -e "$installed_unix" ] || fail "the cancelled installer left files in $installed"

echo "check-windows: silent install"
wine "$setup" /S || fail "the installer failed"
wineserver -w
[ -f "$installed_unix/Zyklotron.exe" ] || fail "the installer put no Zyklotron.exe into $installed"
[ -f "$start_menu" ] || fail "the installer made no Start-menu entry"
# The Start-menu entry starts the program in the installer's language.
strings -el "$start_menu" | grep -q -- '--sprache de' || fail "the Start-menu entry does not start the program in German"
wine reg query "$key" /v DisplayVersion | tr -d '\r' | grep -q "REG_SZ *$version\$" ||
  fail "the uninstaller is not registered with version $version"
wine reg query "$key" /v Publisher | grep -q 'The Zyklotron developers' || fail "no publisher registered"
answer=$(wine "$installed\\Zyklotron.exe" --version | tr -d '\r') || fail "the installed program failed on --version"
[ "$answer" = "Zyklotron $version" ] || fail "the installed program answered --version with '$answer'"
timeout 300 wine "$installed\\Zyklotron.exe" --self-test ||
  fail "the installed program's window did not open on the windows platform"
wineserver -w

echo "check-windows: silent uninstall"
# The uninstaller runs from a copy of itself; wineserver -w waits for it.
wine "$installed\\Deinstallieren.exe" /S || fail "the uninstaller failed"
wineserver -w
if [ -e "$installed_unix" ]; then
  find "$installed_unix" >&2
  fail "the uninstaller left files in $installed"
fi
[ ! -e "$start_menu" ] || fail "the uninstaller left the Start-menu entry"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstaller left its registration"; fi

echo "check-windows: silent install in English"
wine "$setup" /S /SPRACHE=en || fail "the installer failed in English"
wineserver -w
strings -el "$start_menu" | grep -q -- '--sprache en' || fail "the English Start-menu entry does not start the program in English"
wine "$installed\\Deinstallieren.exe" /S || fail "the uninstaller failed after the English install"
wineserver -w
[ ! -e "$installed_unix" ] || fail "the uninstaller left files after the English install"

echo "check-windows: the portable folder from a path with a space and an umlaut"
portable="$out/Physik Übung"
rm -rf "$portable"
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
(cd "$portable" && find . | sort) >"$out/portable.before"
answer=$(wine "$portable/Zyklotron/Zyklotron.exe" --version | tr -d '\r') ||
  fail "the portable program failed on --version"
[ "$answer" = "Zyklotron $version" ] || fail "the portable program answered --version with '$answer'"
timeout 300 wine "$portable/Zyklotron/Zyklotron.exe" --self-test ||
  fail "the portable program's window did not open from '$portable'"
wineserver -w
(cd "$portable" && find . | sort) >"$out/portable.after"
diff -u "$out/portable.before" "$out/portable.after" || fail "the portable program wrote beside itself"

echo "check-windows: passed"
