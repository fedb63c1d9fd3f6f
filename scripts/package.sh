#!/usr/bin/env bash
# Builds the Debian package zyklotron_<version>_<arch>.deb into the checkout's
# top folder: a Release build of the program in build-package, packaged by
# CPack, with the library dependencies worked out from the binary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dpkg-dev file
# Debian's build flags with all hardening on (stack protector, fortified
# functions, read-only relocations bound at start-up), as Debian's own
# packages get them; no debug information, since the binary is stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
export CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)${CXXFLAGS:+ $CXXFLAGS}"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)${LDFLAGS:+ $LDFLAGS}"
# Only what is installed is built here; the tests and the benchmark are not.
# With CMake's default generator, as a packager or an IDE builds, so that the
# build keeps working without Ninja (the other builds use Ninja); a folder
# configured earlier with another generator is configured afresh.
if [ -f build-package/CMakeCache.txt ] &&
   ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' build-package/CMakeCache.txt; then
  rm -rf build-package/CMakeCache.txt build-package/CMakeFiles
fi
env -u CMAKE_GENERATOR cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build build-package --target zyklotron zyk_data --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
rm -f build-package/zyklotron_*.deb
(cd build-package && cpack -G DEB)
deb=$(echo build-package/zyklotron_*.deb)
# Only the newest package stays here, so ./zyklotron_*.deb names one file.
rm -f zyklotron_*.deb
cp "$deb" .
echo "Package: $PWD/$(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
