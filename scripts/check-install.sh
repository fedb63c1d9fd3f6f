#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh and checks what it
# installs, unpacked into a scratch folder (never into the system): the
# program, desktop entry, icons and AppStream metadata in their standard
# places under one id; the entry and the metadata valid; the small icons
# showing their exit dot; the copyright file machine-readable and true to the
# source tree; the manual page dated; lintian without errors or warnings; the
# dependencies worked out; the installed program answering --version and
# opening its window on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh desktop-file-utils appstream dpkg-dev file lintian python3-debian
scripts/package.sh

fail() {
  echo "check-install: $*" >&2
  exit 1
}

deb=$(echo build-package/zyklotron_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
echo "Files in $(basename "$deb"):"
(cd "$root" && find . -type f | sort | sed 's/^\./  /')

# One desktop entry; its name is the id of the icon and the metadata too.
shopt -s nullglob
entries=("$root"/usr/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] || fail "expected one desktop entry, found ${#entries[@]}"
desktop=${entries[0]}
id=$(basename "$desktop" .desktop)
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
for f in usr/bin/zyklotron "usr/share/metainfo/$id.metainfo.xml" "usr/share/icons/hicolor/scalable/apps/$id.svg" \
         usr/share/man/man1/zyklotron.1.gz usr/share/doc/zyklotron/copyright usr/share/doc/zyklotron/changelog.gz; do
  [ -f "$root/$f" ] || fail "/$f is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
  [ -f "$png" ] || fail "the ${size}x$size icon is missing"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done
echo "==> the small icons show the exit dot"
/usr/bin/python3 scripts/check-icons.py "$root"/usr/share/icons/hicolor/{16x16,22x22,24x24}/apps/"$id.png" ||
  fail "a small icon lost its exit dot"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=zyklotron" "$desktop" || fail "the desktop entry does not start zyklotron"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"

echo "==> the copyright file's paragraphs"
/usr/bin/python3 scripts/check-copyright.py "$root/usr/share/doc/zyklotron/copyright" . ||
  fail "the copyright file is not in order"
# As in Debian's own packages, the program carries no compiler notes
# (lintian's info tag binary-has-unneeded-section).
if readelf -S --wide "$root/usr/bin/zyklotron" | grep -qF '.comment'; then
  fail "the program keeps its .comment section"
fi
echo "==> lintian"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors or warnings"

echo "==> desktop-file-validate"
desktop-file-validate "$desktop"
echo "==> appstreamcli validate"
appstreamcli validate --no-net --pedantic "$metainfo"
appstreamcli validate-tree --no-net "$root"

# dpkg-shlibdeps found the Qt and C++ libraries; the platform plugins are added.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  grep -qxF "$p" <<<"$names" || fail "$p is not among the dependencies"
done

# The version answered by the installed program is the package's and the
# newest release in the metadata, also where no display is at hand.
version=$(dpkg-deb -f "$deb" Version)
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/zyklotron" --version)
echo "zyklotron --version: $answer"
[ "$answer" = "Zyklotron $version" ] || fail "the program says '$answer', the package is $version"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
[ "$release" = "$version" ] || fail "the newest release in the metadata is $release, the package is $version"
logged=$(dpkg-parsechangelog -l "$root/usr/share/doc/zyklotron/changelog.gz" -S Version)
[ "$logged" = "$version" ] || fail "the newest changelog entry is $logged, the package is $version"
# The manual page is dated, by the newest release.
released=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 4)
dated=$(zcat "$root/usr/share/man/man1/zyklotron.1.gz" | sed -n 's/^\.TH [^ ]* [^ ]* "\([^"]*\)".*/\1/p')
echo "manual page dated: $dated"
[ -n "$dated" ] && [ "$dated" = "$released" ] ||
  fail "the manual page is dated '$dated', the newest release '$released'"

# --self-test opens the window and closes it once it is on screen.
echo "==> zyklotron --self-test (offscreen)"
QT_QPA_PLATFORM=offscreen timeout 120 "$root/usr/bin/zyklotron" --self-test ||
  fail "the installed program did not open and close its window (status $?)"
echo "Package $(basename "$deb"): $(du -k "$deb" | cut -f 1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
