#!/usr/bin/env bash
# Builds the Debian package dist/tarumina_<version>_<arch>.deb from this checkout: a release build
# with Debian's build flags in build/package, the package made from it by packaging/build-deb.sh,
# then lintian on it. Installs nothing but missing build packages (scripts/ensure-deps.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/ensure-deps.sh

# The compiler and linker flags of a Debian build, hardening included (PIE, RELRO, BIND_NOW,
# FORTIFY_SOURCE, stack protector). CMake reads CXXFLAGS and LDFLAGS but not CPPFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

build=build/package
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARUMINA_BENCH=OFF
cmake --build "$build"
rm -f dist/tarumina_*.deb
deb=$(packaging/build-deb.sh "$build" dist)
packaging/lintian-deb.sh dist
echo "$deb"
