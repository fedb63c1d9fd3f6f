#!/usr/bin/env bash
# Debian 13 (trixie), the current stable release: in a minimal Debian 13 root
# made with debootstrap from the mirror this machine's apt uses, the README's
# test command with warnings as errors, then the Debian package built there
# and installed on that root: it installs, depends on Debian 13's library
# packages (the t64 names), answers --version without a display and opens
# its window on the offscreen platform.
#
# The root with the build's packages installed is kept as a tarball under
# /var/cache/zyklotron (ZYK_CACHE_DIR), named by a hash of how it is made and
# of scripts/setup.sh, so a change of the package list makes it anew; the
# compiler cache of the builds inside is kept there too. Runs as root; fails,
# never skips, when it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=trixie
cache=${ZYK_CACHE_DIR:-/var/cache/zyklotron}
# Beyond what scripts/setup.sh installs: what scripts/package.sh needs, the
# package's run-time plugins, and the compiler cache.
extra=(dpkg-dev file qt6-qpa-plugins ccache)

fail() {
  echo "check-debian13: FAILED: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mounts)"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "needs a git checkout (its files are copied into the root)"
scripts/setup.sh debootstrap zstd || fail "could not install debootstrap and zstd"

# The mirror this machine's apt takes its own release from, as apt reads its
# sources (sources.list and sources.list.d): Debian 13 comes from there too.
. /etc/os-release
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(IDENTIFIER)' |
  awk -v release="${VERSION_CODENAME:-}" '$2 == release && $3 == "Packages" { print $1; exit }')
[ -n "$mirror" ] || fail "found no mirror for '${VERSION_CODENAME:-}' in apt's sources"

mkdir -p "$cache"
work=$(mktemp -d "$cache/debian13.XXXXXX")
root=$work/root

# Everything mounted under the work folder, deepest first.
mounts_under_work() {
  awk -v prefix="$work/" 'index($2, prefix) == 1 { print $2 }' /proc/mounts | sort -r
}
unmount_all() {
  local target
  for target in $(mounts_under_work); do
    umount "$target" 2>/dev/null || umount -l "$target"
  done
}
# Processes still running inside the root (a build whose parent was killed)
# are ended first: the root is about to be deleted under them.
end_processes_inside() {
  local proc pid
  for proc in /proc/[0-9]*; do
    pid=${proc#/proc/}
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
  done
  return 0
}
cleanup() {
  end_processes_inside
  unmount_all
  # Never delete through a mount that is still there (the host's /dev).
  if [ -n "$(mounts_under_work)" ]; then
    echo "check-debian13: left $work in place: still mounted: $(mounts_under_work | tr '\n' ' ')" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

mount_all() {
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
}

# A command inside the root, with a clean environment.
inside() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

# The minimal root with what building, testing and packaging need.
make_root() {
  debootstrap --variant=minbase "$suite" "$root" "$mirror"
  cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"
  mount_all
  cp scripts/setup.sh "$root/tmp/setup.sh"
  inside bash /tmp/setup.sh "${extra[@]}"
  inside apt-get clean
  rm "$root/tmp/setup.sh"
  unmount_all
}

key=$( (declare -f make_root mount_all inside; echo "$suite ${extra[*]}"; cat scripts/setup.sh) | sha256sum | cut -c1-16)
tarball=$cache/debian13-root-$key.tar.zst
if [ -f "$tarball" ]; then
  echo "==> Debian 13 root from $tarball"
  mkdir "$root"
  tar -C "$root" -I zstd -xpf "$tarball"
else
  echo "==> making the Debian 13 root from $mirror (kept as $tarball)"
  start=$SECONDS
  make_root
  tar -C "$root" -I 'zstd -T0 -3' -cpf "$tarball.part" .
  mv "$tarball.part" "$tarball"
  # Roots made for an older package list are not needed again.
  find "$cache" -maxdepth 1 -name 'debian13-root-*.tar.zst' ! -name "$(basename "$tarball")" -delete
  echo "==> root made in $((SECONDS - start)) s"
fi
cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"

# The checkout's files as they are (tracked and new, not ignored ones such as
# the build folders), copied in, so the builds inside start clean.
src=/root/zyklotron
mkdir -p "$root$src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -C "$root$src" -xf -

mkdir -p "$cache/ccache-debian13" "$root/var/cache/ccache"
mount_all
mount --bind "$cache/ccache-debian13" "$root/var/cache/ccache"
build_env=(CXXFLAGS=-Werror CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_DIR=/var/cache/ccache)

echo "==> Debian 13: scripts/test.sh (warnings as errors)"
inside "${build_env[@]}" bash -c "cd $src && scripts/test.sh" || fail "the README's test command failed on Debian 13"

echo "==> Debian 13: scripts/package.sh"
inside "${build_env[@]}" bash -c "cd $src && scripts/package.sh" || fail "the package was not built on Debian 13"
deb=$(cd "$root$src" && echo zyklotron_*.deb)
[ -f "$root$src/$deb" ] || fail "scripts/package.sh left no zyklotron_*.deb"

echo "==> Debian 13: installing $deb"
inside apt-get install -y -q "$src/$deb" || fail "$deb does not install on Debian 13"
version=$(dpkg-deb -f "$root$src/$deb" Version)
[ "$(inside dpkg-query -W -f='${Status} ${Version}' zyklotron)" = "install ok installed $version" ] ||
  fail "zyklotron $version is not installed after apt-get install"

# Debian 13 renamed the libraries whose interface has a time_t (64-bit time).
depends=$(dpkg-deb -f "$root$src/$deb" Depends)
echo "Depends: $depends"
names=$(sed 's/ ([^)]*)//g; s/, /\n/g; s/ | /\n/g' <<<"$depends")
grep -qx libqt6core6t64 <<<"$names" || fail "the package does not depend on libqt6core6t64"
grep -qx libqt6core6 <<<"$names" && fail "the package depends on Debian 12's libqt6core6"

answer=$(inside /usr/bin/zyklotron --version) || fail "the installed program did not answer --version"
echo "zyklotron --version: $answer"
[ "$answer" = "Zyklotron $version" ] || fail "the program says '$answer', the package is $version"
inside QT_QPA_PLATFORM=offscreen timeout 120 /usr/bin/zyklotron --self-test ||
  fail "the installed program did not open and close its window"
echo "check-debian13: passed (Debian $(cat "$root/etc/debian_version"), $deb)"
