#!/usr/bin/env bash
# The arm64 build: the tree cross-compiled with the CI flags (preset arm64: warnings as errors, live
# assertions), every ctest entry run under qemu-aarch64, and the Debian package
# dist/tarumina_<version>_arm64.deb from a release build, checked with lintian. Prints each step's
# time.
#
#   scripts/arm64.sh                 build, test, package
#   scripts/arm64.sh shell [CMD...]  a shell, or CMD, in the build's chroot, in this checkout
#
# It all runs in a Debian 12 chroot of its own, made with debootstrap: there the arm64 libraries sit
# beside the amd64 ones, and multiarch needs every package the two share (libc6, libssl3, ...) at one
# version on both. On the build machine itself that would upgrade the machine's own packages to the
# archive's newest; so the machine gets debootstrap and nothing of it changes. The chroot is kept in
# TARUMINA_ARM64_ROOT (default /var/cache/tarumina/arm64-bookworm) and given the packages it lacks
# when the lists below change. The checkout and the shared corpus beside it are mounted into it at
# their own paths, so build/arm64 and dist/ land in the checkout; /tmp is the machine's, so an X
# server a test starts sees which displays the machine's others hold. Needs root (debootstrap, mounts, chroot).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [[ $(id -u) -ne 0 ]]; then
  exec sudo --preserve-env=CI,TARUMINA_ARM64_ROOT,TARUMINA_DEBIAN_MIRROR "$0" "$@"
fi
source=$(pwd -P)
root=${TARUMINA_ARM64_ROOT:-/var/cache/tarumina/arm64-bookworm}
mirror=${TARUMINA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${mirror%/debian}/debian-security
TIMEFORMAT='%1R s (user %1U s, sys %1S s)'

# What the chroot holds besides a minimal Debian: the build machine's compilers, Qt's host tools,
# CMake and the test tools (amd64; valgrind for the header the benchmarks count instructions with),
# and the arm64 libraries the program and its tests link. qemu-user comes from bookworm-backports
# (10.0): bookworm's own (7.2) refuses the clone flag CLONE_PIDFD, with which Qt's QProcess starts
# every child process, so no emulated test could start a program.
build_packages=(build-essential cmake ninja-build pkg-config dpkg-dev qt6-base-dev qt6-base-dev-tools
  crossbuild-essential-arm64 qemu-user/bookworm-backports lintian xvfb xauth openbox x11-utils weston
  imagemagick fonts-liberation fonts-texgyre valgrind)
arm64_packages=(qt6-base-dev:arm64 qt6-qpa-plugins:arm64 qt6-wayland:arm64 libjpeg62-turbo-dev:arm64
  libgl-dev:arm64 libxcb1-dev:arm64 libbenchmark-dev:arm64)

step() {
  local name=$1
  shift
  echo "== arm64: $name"
  local TIMEFORMAT="== arm64: $name: $TIMEFORMAT" status=0
  time "$@" || status=$?
  return $status
}

# Runs a command in the chroot, as root, in the checkout; the mounts go when it ends.
in_root() {
  local shared=
  [[ -d $source/../shared ]] && shared=$(cd "$source/../shared" && pwd -P)
  unshare --mount --propagation private -- bash -euo pipefail -c '
    root=$1 source=$2 shared=$3
    shift 3
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --bind /sys "$root/sys"
    mount --bind /tmp "$root/tmp"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    for dir in "$source" ${shared:+"$shared"}; do
      mkdir -p "$root$dir"
      mount --bind "$dir" "$root$dir"
    done
    cd "$root$source"
    exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" ${CI:+CI=$CI} TARUMINA_SHARED_DIR="$shared" \
      CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-}" \
      bash -c '\''cd "$1" && shift && exec "$@"'\'' bash "$source" "$@"
  ' bash "$root" "$source" "$shared" "$@"
}

make_root() {
  if [[ ! -f $root/.tarumina-base ]]; then
    command -v debootstrap >/dev/null || {
      export DEBIAN_FRONTEND=noninteractive
      apt-get -o DPkg::Lock::Timeout=900 update -q
      apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends debootstrap
    }
    # A chroot left half made goes; never anything mounted into it (the mounts live in namespaces).
    rm -rf --one-file-system "$root"
    mkdir -p "$(dirname "$root")"
    unshare --mount --propagation private -- \
      debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
      { tail -n 30 "$root.debootstrap.log" >&2; exit 1; }
    chroot "$root" dpkg --add-architecture arm64
    touch "$root/.tarumina-base"
  fi
  local wanted
  wanted=$(printf '%s\n' "${build_packages[@]}" "${arm64_packages[@]}" | LC_ALL=C sort)
  if [[ $(cat "$root/.tarumina-packages" 2>/dev/null) != "$wanted" ]]; then
    cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
deb $mirror bookworm-backports main
EOF
    in_root apt-get update -q
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      "${build_packages[@]}" "${arm64_packages[@]}"
    echo "$wanted" >"$root/.tarumina-packages"
  fi
}

# One build or test at a time in the chroot.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9

if [[ ${1:-} == shell ]]; then
  shift
  make_root
  in_root "${@:-bash}"
  exit
fi

step "chroot (debootstrap, packages)" make_root
step "cross build" in_root bash -ec '
  cmake --preset arm64 ${TARUMINA_SHARED_DIR:+-DTARUMINA_SHARED_DIR="$TARUMINA_SHARED_DIR"}
  cmake --build --preset arm64'
# As many tests at a time as there are cores, at most 4: under emulation each is CPU-bound.
jobs=$(nproc)
((jobs <= 4)) || jobs=4
step "ctest under qemu-aarch64" in_root ctest --preset arm64 -j "$jobs"
# The package from a release build with Debian's build flags for arm64, as scripts/package.sh makes
# the native one, not from the test build.
step "package and lintian" in_root scripts/package.sh --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
