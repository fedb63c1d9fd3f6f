#!/usr/bin/env bash
# Builds Qt for WebAssembly (wasm-emscripten, static, asyncify, no threads)
# from Debian 13's qt6-base source with Debian 13's emscripten, inside a
# Debian 13 root made with debootstrap (scripts/web-root.sh). Only qtbase's
# Core, Gui, Widgets, PrintSupport, Test and the wasm platform plugin.
#
# The root with Qt installed in it (/opt/qt-wasm) is kept in a cache folder
# outside the checkout, named by a hash of how both are made, and is made
# only when that folder is missing or unfinished; an interrupted build goes
# on where it stopped. Two callers at once (CI starts it early, in the
# background) take turns. The last line printed is the folder; the program
# is built inside its root/ (scripts/package-web.sh). Set ZYK_CACHE_DIR to
# put the cache elsewhere (default /var/cache/zyklotron), ZYK_QT_JOBS for
# the compile jobs (default 8). Runs as root; run it under nice on a shared
# machine: configure takes minutes, the build about 1150 steps.
set -euo pipefail
cd "$(dirname "$0")/.."
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

fail() {
  echo "build-qt-web: FAILED: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mounts)"
scripts/setup.sh debootstrap >&2 || fail "could not install debootstrap"
. scripts/web-root.sh

qt_prefix=/opt/qt-wasm
qt_options=(
  -platform wasm-emscripten
  -static
  -release
  -optimize-size
  -no-feature-thread
  -device-option QT_EMSCRIPTEN_ASYNCIFY=1
  -nomake examples
  -nomake tests
  -no-feature-sql
  -no-feature-dbus
  -no-feature-network
  -no-feature-concurrent
  -no-feature-xml
)
needed=(lib/libQt6Core.a lib/libQt6Gui.a lib/libQt6Widgets.a lib/libQt6Test.a
  lib/cmake/Qt6/qt.toolchain.cmake bin/qt-cmake)

key=$( {
  declare -f web_make_root web_inside
  echo "$web_suite ${web_extra[*]}"
  cat scripts/setup.sh
  printf '%s\n' "${qt_options[@]}" "$qt_prefix"
} | sha256sum | cut -c1-12)
cache_root=${ZYK_CACHE_DIR:-/var/cache/zyklotron}
folder=$cache_root/qt-web-$key
root=$folder/root
stamp=$folder/.complete
jobs=${ZYK_QT_JOBS:-8}

complete() {
  [ -f "$stamp" ] || return 1
  for f in "${needed[@]}"; do [ -f "$root$qt_prefix/$f" ] || return 1; done
}

mkdir -p "$cache_root"
exec 9>"$cache_root/qt-web.lock"
flock 9

if complete; then
  echo "build-qt-web: Qt for WebAssembly is in the cache" >&2
  echo "$folder"
  exit 0
fi

cleanup() {
  web_end_processes
  web_unmount
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

start=$SECONDS
if [ ! -f "$folder/.root-ready" ]; then
  echo "build-qt-web: making the Debian 13 root with emscripten in $root" >&2
  web_unmount
  [ -z "$(web_mounts)" ] || fail "$root is still mounted: $(web_mounts | tr '\n' ' ')"
  rm -rf "$folder"
  mkdir -p "$folder"
  web_make_root >"$folder/root.log" 2>&1 || fail "making the Debian 13 root failed; see $folder/root.log"
  touch "$folder/.root-ready"
fi
cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"
web_mount

work=/root/qt-build
if [ -f "$root$work/build/build.ninja" ]; then
  echo "build-qt-web: resuming the build in $root$work" >&2
else
  rm -rf "${root:?}$work"
  mkdir -p "$root$work/src"
  version=$(web_inside dpkg-query -W -f='${Version}' qt6-base-dev) || fail "the root has no qt6-base-dev"
  echo "build-qt-web: fetching Debian's source of qt6-base $version" >&2
  web_inside apt-get update -qq >&2 || fail "apt-get update failed in the root"
  web_inside bash -c "cd $work/src && apt-get source --download-only -qq qt6-base=$version" >&2 ||
    fail "could not fetch the source of qt6-base $version"
  # The upstream tarball as it is: it configures for wasm without a patch.
  orig=$(cd "$root$work/src" && echo qt6-base_*.orig.tar.xz)
  [ -f "$root$work/src/$orig" ] || fail "the source has no .orig.tar.xz"
  tar -C "$root$work/src" -xJf "$root$work/src/$orig"
  src=$(cd "$root$work/src" && find . -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -n "$src" ] || fail "the source was not unpacked"
  mkdir -p "$root$work/build"
  echo "build-qt-web: configuring qtbase (a few minutes)" >&2
  web_inside bash -c "cd $work/build && $work/src/${src#./}/configure -prefix $qt_prefix -qt-host-path /usr \
    ${qt_options[*]} -- -G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake" \
    >"$folder/configure.log" 2>&1 || {
    rm -f "$root$work/build/build.ninja"
    fail "configuring Qt failed; see $folder/configure.log"
  }
fi

echo "build-qt-web: building qtbase (about 1150 steps, $jobs at a time)" >&2
web_inside cmake --build "$work/build" --parallel "$jobs" >>"$folder/build.log" 2>&1 ||
  fail "building Qt failed; see the end of $folder/build.log"
web_inside cmake --install "$work/build" >"$folder/install.log" 2>&1 ||
  fail "installing Qt failed; see $folder/install.log"
for f in "${needed[@]}"; do
  [ -f "$root$qt_prefix/$f" ] || fail "the build did not install $f"
done
rm -rf "${root:?}$work"
touch "$stamp"
# Folders made for other options are not needed again.
# Never through a mount still there (the host's /dev).
for old in "$cache_root"/qt-web-*; do
  [ "$old" = "$folder" ] || [ ! -d "$old" ] && continue
  grep -q " $old/" /proc/mounts || rm -rf "$old"
done
echo "build-qt-web: done in $((SECONDS - start)) s" >&2
echo "$folder"
