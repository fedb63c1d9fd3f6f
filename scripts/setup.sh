#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, if it is missing,
# and any further Debian packages named as arguments.
# Runs as root, or through sudo.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev fonts-liberation2 qt6-translations-l10n)
# The icon's PNG sizes are drawn from its SVG at build time.
packages+=(librsvg2-bin)
# Callers name what only they need (packaging, install checks).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
