#!/usr/bin/env bash
# ctest packaging_deb: builds the Debian package of a build tree with build-deb.sh and inspects it
# with dpkg-deb, without installing it: the file list (modes, owners, paths) against
# packaging/debian/files.txt, the control fields and computed dependencies, the md5sums, the
# sections, the desktop entry and the stripped program.
#
#   packaging/check-deb.sh BUILD_DIR OUT_DIR SOURCE_DIR
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 BUILD_DIR OUT_DIR SOURCE_DIR" >&2; exit 2; }
build=$1 out=$2 source=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$out"
deb=$("$source/packaging/build-deb.sh" "$build" "$out")
echo "built $deb"
target=$("$source/packaging/build-target.sh" "$build")
eval "$target"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $(basename "$deb") == "tarumina_${version}_${arch}.deb" ]] || fail "package file named $(basename "$deb")"

# The file list: what the install should hold, owned by root, with a package's modes.
if ! diff -u "$source/packaging/debian/files.txt" <(dpkg-deb -c "$deb" | awk '{print $1, $2, $6}'); then
  fail "file list differs from packaging/debian/files.txt (above: - expected, + in the package)"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == tarumina ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), the project is at $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
# Dependencies: the libraries the program links, computed with their minimum versions, plus the
# fonts and platform plugins the windows need.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
  [[ ", $depends" == *", $library (>= "* ]] || fail "Depends has no versioned $library: $depends"
done
for runtime in fonts-liberation fonts-texgyre qt6-qpa-plugins; do
  [[ ", $depends," == *", $runtime,"* ]] || fail "Depends has no $runtime: $depends"
done
# Qt's Wayland platform, so that a Wayland desktop runs the program natively.
[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends has no qt6-wayland: $(field Recommends)"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -R "$deb" "$tree"
(cd "$tree" && md5sum --quiet -c DEBIAN/md5sums) || fail "md5sums do not match the files"
[[ $(cd "$tree" && find usr -type f | wc -l) -eq $(wc -l <"$tree/DEBIAN/md5sums") ]] || fail "md5sums misses files"
[[ ! -e $tree/DEBIAN/conffiles ]] || fail "the package has conffiles"
ls "$tree/DEBIAN" | grep -qvE '^(control|md5sums)$' && fail "maintainer scripts: $(ls "$tree/DEBIAN")"
for section in "$source"/RTF/punkt*.rtf; do
  cmp -s "$section" "$tree/usr/share/tarumina/RTF/$(basename "$section")" || fail "$(basename "$section") differs"
done
desktop="$tree/usr/share/applications/io.github.tarumina.Tarumina.desktop"
grep -qx 'Exec=/usr/bin/tarumina' "$desktop" || fail "desktop entry: $(grep '^Exec=' "$desktop")"
grep -q '^Path=' "$desktop" && fail "desktop entry sets Path=, which would start the program in the shipped sections"
readelf -S "$tree/usr/bin/tarumina" | grep -q '\.symtab' && fail "the program is not stripped"
zcat "$tree/usr/share/man/man1/tarumina.1.gz" | grep -q 'tarumina/RTF' || fail "manual page names no section folder"

# The licence and the maintainer: GPL-3.0-or-later in COPYING, the copyright file and the AppStream
# metadata; the project itself, with its placeholder address, as maintainer and upstream contact.
maintainer=$(field Maintainer)
[[ $maintainer == "Tarumina developers <"*">" ]] || fail "Maintainer: $maintainer"
copyright="$tree/usr/share/doc/tarumina/copyright"
grep -qx "Upstream-Contact: $maintainer" "$copyright" || fail "copyright's Upstream-Contact is not $maintainer"
[[ $(sed -n '/^Files: \*$/,/^$/s/^License: //p' "$copyright") == GPL-3.0-or-later ]] || fail "copyright: Files: * not GPL-3.0-or-later"
cmp -s "$source/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the text of /usr/share/common-licenses/GPL-3"
metainfo="$tree/usr/share/metainfo/io.github.tarumina.Tarumina.metainfo.xml"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "AppStream metadata: no GPL-3.0-or-later"
grep -q '<name>Tarumina developers</name>' "$metainfo" || fail "AppStream metadata: the developer is not Tarumina developers"

[[ $failures -eq 0 ]] || exit 1
echo "package $deb: $(dpkg-deb -c "$deb" | wc -l) entries, all as expected"
