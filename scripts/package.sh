#!/usr/bin/env bash
# Builds the Debian package dist/tarumina_<version>_<arch>.deb from this checkout: a release build
# with Debian's build flags in build/package, the package made from it by packaging/build-deb.sh,
# then lintian on it. Installs nothing but missing build packages (scripts/ensure-deps.sh).
#
#   scripts/package.sh                          for this machine
#   scripts/package.sh --toolchain FILE         cross-compiled with a CMake toolchain file, in
#                                               build/package-<toolchain>, for the machine it names;
#                                               the tools come from the cross build's own script
#                                               (scripts/arm64.sh), not from the package list
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
toolchain=
if [[ ${1:-} == --toolchain && -n ${2:-} ]]; then
  toolchain=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
elif [[ $# -gt 0 ]]; then
  echo "usage: $0 [--toolchain FILE]" >&2
  exit 2
fi
[[ -n $toolchain ]] || scripts/ensure-deps.sh

build=build/package
configure=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARUMINA_BENCH=OFF)
if [[ -n $toolchain ]]; then
  build=build/package-$(basename "$toolchain" .cmake)
  configure+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
fi
rm -rf "$build"
cmake -S . -B "$build" -G Ninja "${configure[@]}"

# The compiler and linker flags of a Debian build for the package's architecture, which the first
# configure found from the compiler, hardening included (PIE, RELRO, BIND_NOW, FORTIFY_SOURCE, stack
# protector). CMake's flags take CPPFLAGS with CXXFLAGS.
target=$(packaging/build-target.sh "$build")
eval "$target"
export DEB_HOST_ARCH=$arch DEB_BUILD_MAINT_OPTIONS=hardening=+all
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake "$build" -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags"
cmake --build "$build"
deb=$(packaging/build-deb.sh "$build" "$build/deb")
packaging/lintian-deb.sh "$build/deb"
mkdir -p dist
rm -f dist/tarumina_*_"$arch".deb # this architecture's package of an earlier version
cp "$deb" dist/
echo "dist/$(basename "$deb")"
