#!/usr/bin/env bash
# Brings every translation file in translations/ up to date with the texts
# in src/: new texts are added unfinished, texts gone from the program are
# dropped. German is the source language. A new language starts with
#   scripts/update-translations.sh fr
# which makes translations/zyklotron_fr.ts to be filled with Qt Linguist
# (or any text editor); the program offers every language there is a file for.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
[ -x "$lupdate" ] || { echo "update-translations: no lupdate; install Debian's qt6-l10n-tools" >&2; exit 1; }
files=(translations/zyklotron_*.ts)
for code in "$@"; do files+=("translations/zyklotron_$code.ts"); done
for ts in $(printf '%s\n' "${files[@]}" | sort -u); do
  code=${ts##*_}; code=${code%.ts}
  "$lupdate" -silent -no-obsolete -locations none -source-language de -target-language "$code" src -ts "$ts"
done
