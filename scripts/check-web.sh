#!/usr/bin/env bash
# The program in the browser (scripts/package-web.sh), checked in headless
# Chromium and in WebKitGTK (on a virtual display of its own) through
# Selenium (scripts/check-web.py): the self-test, runs started, paused and
# started again during a run with the mouse, the series saved as CSV (a
# download) and opened again (an upload), the page at 1024 x 768 and
# 2048 x 1536, and the page's figures; the model's reference runs under node.
# The zip's size is checked here.
# Runs as root (the browser's build runs in a chroot).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-web: FAILED: $*" >&2
  exit 1
}

scripts/setup.sh chromium chromium-driver webkit2gtk-driver python3-selenium xvfb xauth >&2 ||
  fail "could not install chromium, chromium-driver, webkit2gtk-driver, python3-selenium and xvfb"
zip=$(scripts/package-web.sh | tail -n1)
[ -f "$zip" ] || fail "scripts/package-web.sh made no zip"
folder=${zip%.zip}
kb=$(du -k "$zip" | cut -f1)
echo "check-web: $(basename "$zip"): $kb KB"
[ "$kb" -le 15360 ] || fail "the zip is larger than 15 MB"

out=$PWD/build-web
# The model's reference runs as the browser computes them, under node in
# the Debian 13 root that built them.
root=$(scripts/build-qt-web.sh | tail -n1)/root
cp "$out/tools/zyk_refruns.js" "$out/tools/zyk_refruns.wasm" "$root/tmp/"
chroot "$root" node /tmp/zyk_refruns.js >"$out/refruns.txt" || fail "the reference runs did not run under node"
grep -v '^timing\|^platform' "$out/refruns.txt" | diff - tools/refruns.expected ||
  fail "the reference runs built for the browser differ from tools/refruns.expected"
echo "check-web: the reference runs built for the browser are those of tools/refruns.expected"
# WebKitGTK's browser needs a display; Chromium runs headless.
xvfb-run -a -s "-screen 0 2400x1800x24" /usr/bin/python3 scripts/check-web.py "$folder" "$out"
