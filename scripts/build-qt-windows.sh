#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own qt6-base source,
# the version the program builds against on Debian, with Debian's moc, rcc
# and uic as host tools. Only what the program and its tests need: Core, Gui,
# Widgets, Test, OpenGL and OpenGLWidgets (installed with the rest of qtbase),
# the windows and offscreen platform plugins, the Vista style.
#
# The result goes to a cache folder outside the checkout, named by the source
# version and a hash of the options and the toolchain file, and is built only
# when that folder is missing or unfinished. Two callers at once (CI starts
# it early, in the background) take turns. The last line printed is the
# folder. Set ZYK_CACHE_DIR to put the cache elsewhere
# (default /var/cache/zyklotron). Run it under nice on a shared machine:
# it is about 900 compile steps.
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt is built as it comes, whatever flags the program's own builds are given
# (CI adds -Werror); the options below are the whole of its configuration.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

fail() {
  echo "build-qt-windows: FAILED: $*" >&2
  exit 1
}

scripts/setup.sh g++-mingw-w64-x86-64-posix dpkg-dev >&2 ||
  fail "could not install the MinGW-w64 compilers (Debian package g++-mingw-w64-x86-64-posix) and dpkg-dev"

version=$(dpkg-query -W -f='${Version}' qt6-base-dev) || fail "qt6-base-dev is not installed"

modules=("qt6-base=$version")

qtbase_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_testlib=ON
  -DFEATURE_vulkan=OFF
  -DFEATURE_system_zlib=OFF
  -DINPUT_openssl=no
  # Debian's +dfsg source lacks src/3rdparty/wintab, which tablet events need.
  -DFEATURE_tabletevent=OFF
  # 6.4.2's windows platform plugin does not compile without OpenGL; Qt then
  # loads it at run time (dynamic OpenGL).
  -DFEATURE_opengl=ON
)

# Only what the program loads: the rest of qtbase (the Direct2D and minimal
# platforms, the image-format plugins) is about 150 of 1100 compile steps.
targets=(Core Gui Widgets Test OpenGL OpenGLWidgets EntryPointImplementation
  QWindowsIntegrationPlugin QOffscreenIntegrationPlugin QWindowsVistaStylePlugin)
# Qt's install has no switch per module, so the folders of what is not built
# install nothing.
not_built=(src/platformsupport src/3rdparty/libjpeg
  src/plugins/platforms/direct2d src/plugins/platforms/minimal src/plugins/imageformats)

# The cache holds these whatever the targets above.
needed=(bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll
  bin/Qt6OpenGL.dll bin/Qt6OpenGLWidgets.dll
  lib/libQt6EntryPoint.a plugins/platforms/qwindows.dll
  plugins/platforms/qoffscreen.dll plugins/styles/qwindowsvistastyle.dll)

toolchain=cmake/mingw-w64.cmake
key=$( {
  printf '%s\n' "${modules[@]}" "${qtbase_options[@]}" "${targets[@]}"
  cat "$toolchain"
} | sha256sum | cut -c1-12)
cache_root=${ZYK_CACHE_DIR:-/var/cache/zyklotron}
prefix=$cache_root/qt-windows-${version//[^A-Za-z0-9.+-]/_}-$key
stamp=$prefix/.complete

complete() {
  [ -f "$stamp" ] || return 1
  for f in "${needed[@]}"; do [ -f "$prefix/$f" ] || return 1; done
}

mkdir -p "$cache_root"
exec 9>"$cache_root/qt-windows.lock"
flock 9

if complete; then
  echo "build-qt-windows: Qt for Windows is in the cache" >&2
  echo "$prefix"
  exit 0
fi

start=$SECONDS
work=$cache_root/work-$key
base_done=$work/qtbase.installed

# deb-src entries for the mirrors this machine already uses, in a private
# apt state, so the system's apt configuration stays as it is.
apt_dir=$work/apt
apt_options=(
  -o Dir::Etc::SourceList=/dev/null
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o Dir::Cache::pkgcache=
  -o Dir::Cache::srcpkgcache=
  -o APT::Sandbox::User=root
)
apt_ready=0
# fetch PACKAGE=VERSION: unpacks Debian's source under $work/src and prints
# its folder.
fetch() {
  local package=${1%%=*}
  if [ $apt_ready -eq 0 ]; then
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list.d/from-lists.list"
    done
    apt-get "${apt_options[@]}" update -qq >&2 ||
      echo "build-qt-windows: apt-get update reported errors; trying the fetch anyway" >&2
    apt_ready=1
  fi
  echo "build-qt-windows: fetching Debian's source of $1" >&2
  mkdir -p "$work/src"
  (cd "$work/src" && apt-get "${apt_options[@]}" source -qq "$1" >&2) || {
    echo "build-qt-windows: could not fetch the source of $1 from the machine's Debian mirror" >&2
    return 1
  }
  local src
  src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n1)
  [ -n "$src" ] || fail "the source of $package was not unpacked"
  echo "$src"
}

if [ -f "$base_done" ]; then
  echo "build-qt-windows: qtbase is built; checking what it installed" >&2
elif [ -f "$work/build/build.ninja" ] && [ -d "$prefix/share/zyklotron" ]; then
  echo "build-qt-windows: resuming the build in $work" >&2
else
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix/share/zyklotron" "$work"
  # Qt's installed qt.toolchain.cmake loads the toolchain file it was built
  # with; a copy beside it keeps the prefix independent of this checkout.
  cp "$toolchain" "$prefix/share/zyklotron/mingw-w64.cmake"
  src=$(fetch "${modules[0]}") || fail "without the source of qtbase there is no Qt for Windows"
  echo "build-qt-windows: configuring qtbase" >&2
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/share/zyklotron/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${qtbase_options[@]}" >"$work/configure.log" 2>&1 ||
    fail "configuring Qt failed; see $work/configure.log"
fi

if [ ! -f "$base_done" ]; then
  echo "build-qt-windows: building qtbase (about 1000 steps)" >&2
  cmake --build "$work/build" --target "${targets[@]}" >>"$work/build.log" 2>&1 ||
    fail "building Qt failed; see the end of $work/build.log"
  for d in "${not_built[@]}"; do
    find "$work/build/$d" -name cmake_install.cmake -exec sh -c ': >"$1"' sh {} \;
  done
  cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    fail "installing Qt failed; see $work/install.log"
  touch "$base_done"
fi

for f in "${needed[@]}"; do
  [ -f "$prefix/$f" ] || fail "the build did not install $f"
done
touch "$stamp"

rm -rf "$work"
echo "build-qt-windows: done in $((SECONDS - start)) s" >&2
echo "$prefix"
