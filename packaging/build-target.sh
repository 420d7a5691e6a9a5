#!/usr/bin/env bash
# Prints, as shell assignments, what a Debian package of a configured build tree is made for: the
# Debian architecture of the machine its compiler builds for (arch=arm64 for aarch64-linux-gnu-g++),
# and that machine's strip (strip=..., the one CMake found beside the compiler). The same for a
# native build and a cross build, which the architecture of the build machine would not tell.
#
#   target=$(packaging/build-target.sh BUILD_DIR) && eval "$target"
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
facts=$1/packaging/target.txt # written by packaging/CMakeLists.txt
[[ -f $facts ]] || { echo "$1 is not a configured build tree" >&2; exit 1; }
compiler=$(sed -n 's/^compiler=//p' "$facts")
strip=$(sed -n 's/^strip=//p' "$facts")
[[ -n $compiler && -n $strip ]] || { echo "$facts names no compiler or strip" >&2; exit 1; }
gnu_type=$("$compiler" -dumpmachine)
# dpkg-architecture knows every GNU type Debian builds for; CC spares it a check of the C compiler.
arch=$(CC=$compiler dpkg-architecture -t "$gnu_type" -qDEB_HOST_ARCH)
printf 'arch=%q\nstrip=%q\n' "$arch" "$strip"
