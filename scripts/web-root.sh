# Sourced by scripts/build-qt-web.sh and scripts/package-web.sh: the Debian 13
# root that holds emscripten, the host Qt and Qt for WebAssembly, made with
# debootstrap from the mirror this machine's apt uses, as
# scripts/check-debian13.sh makes its own. Expects $root to be set.

web_suite=trixie
# Beyond what scripts/setup.sh installs (the program's build tools, host Qt,
# lrelease, the fonts, rsvg-convert): emscripten, and dpkg-dev and xz-utils
# to unpack Qt's source.
web_extra=(emscripten dpkg-dev xz-utils)

# The mirror this machine's apt takes its own release from.
web_mirror() {
  . /etc/os-release
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(IDENTIFIER)' |
    awk -v release="${VERSION_CODENAME:-}" '$2 == release && $3 == "Packages" { print $1; exit }'
}

web_mounts() {
  awk -v prefix="$root/" 'index($2, prefix) == 1 { print $2 }' /proc/mounts | sort -r
}
web_unmount() {
  local target
  for target in $(web_mounts); do
    umount "$target" 2>/dev/null || umount -l "$target"
  done
}
web_mount() {
  web_unmount
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
}
# Processes still running inside the root (a build whose caller was killed).
web_end_processes() {
  local proc pid
  for proc in /proc/[0-9]*; do
    pid=${proc#/proc/}
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
  done
  return 0
}

# A command inside the root, with a clean environment (emscripten's SDK path
# set for Qt's configure and qt-cmake).
web_inside() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive EMSDK=/usr/share/emscripten "$@"
}

# Makes the root (into $root, which must not exist yet).
web_make_root() {
  local mirror
  mirror=$(web_mirror)
  [ -n "$mirror" ] || { echo "found no mirror in apt's sources" >&2; return 1; }
  debootstrap --variant=minbase "$web_suite" "$root" "$mirror"
  # The same mirror for Qt's source.
  echo "deb-src $mirror $web_suite main" >"$root/etc/apt/sources.list.d/src.list"
  cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"
  web_mount
  cp scripts/setup.sh "$root/tmp/setup.sh"
  web_inside bash /tmp/setup.sh "${web_extra[@]}"
  web_inside apt-get clean
  rm "$root/tmp/setup.sh"
  web_unmount
}
