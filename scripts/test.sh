#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# A German desktop's locale, so that the decimal-comma rows run and the run
# and series tests run once under it.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  scripts/setup.sh locales
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure
LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure \
  -R '^tst_(numbers|run|series|seriesdata)$'
