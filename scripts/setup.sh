#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 or 13, if it is
# missing, and any further Debian packages named as arguments.
# Runs as root, or through sudo.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n)
# lrelease makes the translation files the program carries.
packages+=(qt6-l10n-tools)
# The icon's PNG sizes are drawn from its SVG at build time.
packages+=(librsvg2-bin)
# Callers name what only they need (packaging, install checks).
packages+=("$@")

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The Liberation 2 fonts are fonts-liberation2 on Debian 12; from Debian 13
# on they are fonts-liberation (version 2 and later), and fonts-liberation2
# is only a transitional package. Older fonts-liberation holds the 1.x fonts.
liberation2_installed() {
  { installed fonts-liberation2 && dpkg-query -L fonts-liberation2 | grep -q '/LiberationSans-Regular\.ttf$'; } ||
    { installed fonts-liberation &&
      dpkg --compare-versions "$(dpkg-query -W -f='${Version}' fonts-liberation)" ge 1:2; }
}
liberation2_package() {
  local version
  version=$(apt-cache show --no-all-versions fonts-liberation 2>/dev/null | sed -n 's/^Version: //p' | head -n 1)
  if [ -n "$version" ] && dpkg --compare-versions "$version" ge 1:2; then
    echo fonts-liberation
  else
    echo fonts-liberation2
  fi
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
fonts_missing=0
liberation2_installed || fonts_missing=1
if [ ${#missing[@]} -gt 0 ] || [ $fonts_missing -eq 1 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  [ $fonts_missing -eq 1 ] && missing+=("$(liberation2_package)")
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
