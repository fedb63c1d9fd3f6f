#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zyklotron.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zyklotron
exec build/zyklotron "$@"
