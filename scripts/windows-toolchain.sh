#!/usr/bin/env bash
# The Windows x86-64 toolchain: mingw-w64, Wine and NSIS from Debian, and Qt 6 (qtbase) and
# libjpeg-turbo built for mingw from Debian's own source packages.
#
# The two builds take long (Qt about half an hour on two cores), so they are kept outside the checkout
# in $TARUMINA_CACHE (default /var/cache/tarumina), in folders named by version and by a hash of the
# recipe (Qt's options, libjpeg's options below, the toolchain file and Qt's patches): a change of any
# rebuilds, anything else reuses them. Prints the prefixes as shell assignments on its last two lines:
#   QT_WIN_PREFIX=...   JPEG_WIN_PREFIX=...
# Every step prints its time. JOBS (default: the processors, at most 8) sets the build's parallelism.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
cache=${TARUMINA_CACHE:-/var/cache/tarumina}
jobs=${JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
patches=$root/packaging/windows/qt-patches
qt_options=$root/packaging/windows/qt-options.txt
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF
              -DWITH_JPEG8=OFF -DWITH_SIMD=ON)

qt_version=6.4.2
jpeg_version=2.1.5

step_start=0
step() { step_start=$(date +%s); echo "== $* ($(date -u +%H:%M:%S))" >&2; }
step_done() { echo "== done in $(( $(date +%s) - step_start )) s" >&2; }

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

# --- Debian packages ---------------------------------------------------------------------------------
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          wine wine64 nsis zip unzip nasm cmake ninja-build perl python3 dpkg-dev xz-utils
          fonts-wine fonts-liberation fonts-texgyre xvfb xauth imagemagick x11-utils openbox xdotool
          qt6-base-dev qt6-base-dev-tools libjpeg62-turbo-dev)
missing=()
for pkg in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true) == "install ok installed" ]] || missing+=("$pkg")
done
if (( ${#missing[@]} )); then
  step "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get -o DPkg::Lock::Timeout=900 update -q
  as_root apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
  step_done
fi

# --- the cache's keys -------------------------------------------------------------------------------
# The patch folder holds no file while Qt needs no patch, and git keeps no empty folder.
recipe_files=("$qt_options" "$toolchain")
[[ -d $patches ]] && recipe_files+=("$patches")
recipe_hash=$( { echo "$qt_version $jpeg_version ${jpeg_options[*]}"
  find "${recipe_files[@]}" -type f -print0 | LC_ALL=C sort -z | xargs -0 cat; } |
  sha256sum | cut -c1-12)
qt_prefix=$cache/qt-mingw-$qt_version-$recipe_hash
jpeg_prefix=$cache/libjpeg-turbo-mingw-$jpeg_version-$recipe_hash
work=$cache/work-$recipe_hash

# Debian's source packages, through a deb-src entry for the archive the machine already uses.
fetch_source() { # package version (as in the file names, without an epoch)
  local pkg=$1 version=$2
  if ! compgen -G "$work/src/${pkg}_${version}-*.dsc" >/dev/null; then
    local entry=/etc/apt/sources.list.d/tarumina-deb-src.sources
    if [[ ! -f $entry ]]; then
      as_root tee "$entry" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
      as_root apt-get -o DPkg::Lock::Timeout=900 update -q
    fi
    mkdir -p "$work/src"
    local full
    for full in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p') ''; do
      [[ ${full#*:} == "$version"-* ]] && break
    done
    [[ -n $full ]] || { echo "Debian has no source of $pkg $version" >&2; exit 1; }
    (cd "$work/src" && apt-get source -q --download-only "$pkg=$full" >&2)
  fi
  # Unpacked afresh: dpkg-source applies Debian's own patches, which the mingw build keeps.
  rm -rf "$work/src/$pkg"
  dpkg-source --no-check -x "$(ls "$work/src/${pkg}_${version}"-*.dsc | head -1)" "$work/src/$pkg" >/dev/null
}

# --- libjpeg-turbo ----------------------------------------------------------------------------------
if [[ ! -f $jpeg_prefix/.complete ]]; then
  step "libjpeg-turbo $jpeg_version source"
  fetch_source libjpeg-turbo "$jpeg_version"
  step_done
  step "libjpeg-turbo $jpeg_version for mingw"
  rm -rf "$work/jpeg-build" "$jpeg_prefix"
  cmake -S "$work/src/libjpeg-turbo" -B "$work/jpeg-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" "${jpeg_options[@]}" \
    >/dev/null
  cmake --build "$work/jpeg-build" -j "$jobs" >/dev/null
  cmake --install "$work/jpeg-build" >/dev/null
  touch "$jpeg_prefix/.complete"
  step_done
fi

# --- Qt ---------------------------------------------------------------------------------------------
# Qt: the options are in packaging/windows/qt-options.txt, with their reasons.
if [[ ! -f $qt_prefix/.complete ]]; then
  step "qtbase $qt_version source"
  fetch_source qt6-base "$qt_version+dfsg"
  for patch in "$patches"/*.patch; do
    [[ -e $patch ]] || continue
    echo "applying $(basename "$patch")" >&2
    patch -d "$work/src/qt6-base" -p1 --forward --quiet < "$patch"
  done
  step_done
  step "qtbase $qt_version for mingw: configure"
  rm -rf "$work/qt-build" "$qt_prefix"
  cmake -S "$work/src/qt6-base" -B "$work/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DCMAKE_PREFIX_PATH="$jpeg_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    $(sed -e 's/#.*//' "$qt_options") \
    > "$work/qt-configure.log" 2>&1 || { tail -60 "$work/qt-configure.log" >&2; exit 1; }
  grep -E '^(  )?(Qt modules|Platform plugins|.*QPA backends)' -A3 "$work/qt-configure.log" >&2 || true
  step_done
  step "qtbase $qt_version for mingw: build with $jobs jobs"
  cmake --build "$work/qt-build" -j "$jobs" > "$work/qt-build.log" 2>&1 ||
    { grep -E 'error|FAILED' "$work/qt-build.log" | head -40 >&2; exit 1; }
  step_done
  step "qtbase $qt_version for mingw: install"
  cmake --install "$work/qt-build" > /dev/null
  touch "$qt_prefix/.complete"
  du -sh "$qt_prefix" >&2
  step_done
  rm -rf "$work/qt-build" "$work/jpeg-build"
fi

echo "QT_WIN_PREFIX=$qt_prefix"
echo "JPEG_WIN_PREFIX=$jpeg_prefix"
