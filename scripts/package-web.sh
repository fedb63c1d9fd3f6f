#!/usr/bin/env bash
# Makes the program for the browser, built with Debian 13's emscripten
# against Qt for WebAssembly (scripts/build-qt-web.sh, built once into its
# cache), inside that cache's Debian 13 root:
#   build-web/zyklotron-web-<version>/      the folder any web server can serve:
#                                           index.html, zyklotron.js,
#                                           zyklotron.wasm, qtloader.js, the icon
#   build-web/zyklotron-web-<version>.zip   the same folder, zipped
# Prints the zip on its last line. Runs as root (chroot, mounts).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package-web: FAILED: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (chroot, mounts)"
scripts/setup.sh zip >&2 || fail "could not install zip"
folder=$(scripts/build-qt-web.sh | tail -n1)
root=$folder/root
[ -x "$root/opt/qt-wasm/bin/qt-cmake" ] || fail "Qt for WebAssembly is missing in $root/opt/qt-wasm"
. scripts/web-root.sh

# The root is the cache's: one build in it at a time.
exec 9>"${ZYK_CACHE_DIR:-/var/cache/zyklotron}/qt-web.lock"
flock 9
trap 'web_end_processes; web_unmount' EXIT

# The checkout's files as they are (tracked and new, not ignored ones), in a
# fresh copy; the build folder beside it is kept, so a second build is quick.
src=/root/zyklotron
rm -rf "${root:?}$src"
mkdir -p "$root$src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -C "$root$src" -xf -
cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"
web_mount

build=/root/zyklotron-build
# The copy keeps the files' times, so a build folder left by another
# checkout could hold outputs newer than this one's sources and never be
# rebuilt from them: it starts afresh whenever the checkout is another.
if [ "$(cat "$root$build/.checkout" 2>/dev/null)" != "$PWD" ]; then
  rm -rf "${root:?}$build"
  mkdir -p "$root$build"
  printf '%s\n' "$PWD" >"$root$build/.checkout"
fi
out=$PWD/build-web
mkdir -p "$out"
# Warnings are errors as in every other build (CI sets CXXFLAGS=-Werror);
# given each time, since the build folder outlives the checkout.
web_inside /opt/qt-wasm/bin/qt-cmake -S $src -B $build -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="${CXXFLAGS:-}" >"$out/configure.log" 2>&1 ||
  { tail -n 30 "$out/configure.log" >&2; fail "configuring the browser's build failed"; }
web_inside cmake --build $build --parallel "${ZYK_JOBS:-6}" --target zyklotron zyk_refruns >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log" >&2; fail "building the program for the browser failed"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in the build's CMakeCache.txt"

name=zyklotron-web-$version
stage=$out/$name
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage"
cp "$root$build/zyklotron.js" "$root$build/zyklotron.wasm" "$root$build/qtloader.js" "$stage/"
cp data/web/index.html "$stage/index.html"
cp data/zyklotron.svg "$stage/zyklotron.svg"
# The model's reference runs, for node (scripts/check-web.sh).
mkdir -p "$out/tools"
cp "$root$build/zyk_refruns.js" "$root$build/zyk_refruns.wasm" "$out/tools/"
(cd "$out" && zip -q -r -X "$name.zip" "$name")
echo "package-web: $(du -k "$out/$name.zip" | cut -f1) KB" >&2
echo "$out/$name.zip"
