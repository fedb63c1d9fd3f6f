#!/usr/bin/env bash
# Makes the program for 64-bit Windows, cross-built with MinGW-w64 against Qt
# for Windows (scripts/build-qt-windows.sh, built once into its cache):
#   build-win/Zyklotron-<version>-portable.zip  a folder that runs where it is
#                                               unpacked, without installing
#   build-win/Zyklotron-Setup-<version>.exe     the installer (NSIS)
# Both hold the same folder: Zyklotron.exe, the Qt libraries and plugins it
# loads, and MinGW's runtime. Prints the two files on its last two lines.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package-windows: FAILED: $*" >&2
  exit 1
}

scripts/setup.sh g++-mingw-w64-x86-64-posix nsis icoutils zip >&2 ||
  fail "could not install the MinGW-w64 compilers, nsis, icoutils and zip"

qt=$(scripts/build-qt-windows.sh | tail -n1)
[ -x "$qt/bin/qt-cmake" ] || fail "Qt for Windows is missing in $qt"

out=$PWD/build-win
mkdir -p "$out"
# Release at -O2, as the Linux build optimises; without debug information.
# Tests built here run under Wine (scripts/check-windows.sh).
"$qt/bin/qt-cmake" -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CROSSCOMPILING_EMULATOR=wine >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; fail "configuring the Windows build failed"; }
cmake --build "$out" --target zyklotron >&2 || fail "building Zyklotron.exe failed"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $out/CMakeCache.txt"

stage=$out/stage/Zyklotron
rm -rf "$out/stage"
mkdir -p "$stage/platforms" "$stage/styles"
cp "$out/Zyklotron.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

# Qt's libraries and MinGW's runtime: whatever a staged file loads, taken from
# Qt's bin folder or the compiler's, until nothing is missing. What comes
# with Windows is named here; anything else stops the packaging, named.
windows_own='^(advapi32|authz|bcrypt|comctl32|comdlg32|crypt32|d2d1|d3d9|d3d11|d3d12|dbghelp|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|mpr|msvcrt|netapi32|ntdll|ole32|oleaut32|opengl32|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|winspool|ws2_32|wtsapi32|api-ms-win-[a-z0-9-]+)\.(dll|drv)$'
library_dirs=("$qt/bin"
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")
added=1
while [ $added -eq 1 ]; do
  added=0
  while read -r file; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
      [[ "${dll,,}" =~ $windows_own ]] && continue
      [ -f "$stage/$dll" ] && continue
      found=""
      for d in "${library_dirs[@]}"; do
        [ -f "$d/$dll" ] && { found=$d/$dll; break; }
      done
      [ -n "$found" ] || fail "$(basename "$file") imports $dll, which is neither Windows' own nor in Qt or MinGW"
      cp "$found" "$stage/"
      added=1
    done
  done < <(find "$stage" -name '*.exe' -o -name '*.dll')
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
cp LICENSE "$stage/LICENSE.txt"
cp "$out/data/copyright" "$stage/COPYRIGHT.txt"
# The libraries beside the program, their licences and where their source is.
qtbase_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
gcc_version=$(x86_64-w64-mingw32-g++-posix -dumpversion)
qtbase_files=$(cd "$stage" && ls Qt6*.dll platforms/*.dll styles/*.dll | tr '\n' ' ')
{
  echo "Libraries shipped with Zyklotron for Windows"
  echo
  echo "$qtbase_files"
  echo "  Qt 6 (qtbase), Copyright The Qt Company Ltd. and other contributors."
  echo "  License: LGPL-3.0-only or GPL-2.0-only or GPL-3.0-only."
  echo "  Built unmodified from Debian's source package qt6-base $qtbase_version."
  echo
  echo "libstdc++-6.dll libgcc_s_seh-1.dll"
  echo "  GCC $gcc_version runtime, Copyright Free Software Foundation, Inc."
  echo "  License: GPL-3.0-or-later with the GCC Runtime Library Exception 3.1."
  echo
  echo "libwinpthread-1.dll"
  echo "  MinGW-w64 winpthreads, Copyright the MinGW-w64 project."
  echo "  License: MIT and BSD-3-Clause."
  echo
  echo "Their sources are Debian's source packages qt6-base, gcc-mingw-w64"
  echo "and mingw-w64 (apt-get source)."
} | sed 's/$/\r/' >"$stage/LIBRARIES.txt"

zip=$out/Zyklotron-$version-portable.zip
rm -f "$zip"
(cd "$out/stage" && zip -q -r -9 -X "$zip" Zyklotron) || fail "making the zip failed"

# The uninstaller deletes exactly these files and folders, deepest first.
list=$out/uninstall-files.nsh
{
  (cd "$stage" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} >"$list"

setup=$out/Zyklotron-Setup-$version.exe
makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" -DICON="$out/zyklotron.ico" \
  -DLICENSE="$PWD/LICENSE" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DUNINSTALL_LIST="$list" \
  data/zyklotron.nsi >&2 || fail "makensis failed"

echo "$zip"
echo "$setup"
