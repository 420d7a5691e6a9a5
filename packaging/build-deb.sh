#!/usr/bin/env bash
# Makes tarumina_<version>_<arch>.deb from a finished build tree: installs it under /usr into a
# staging folder, adds what only the Debian package carries (compressed manual page, changelog,
# control file with dependencies computed by dpkg-shlibdeps, md5sums) and builds the package with
# dpkg-deb. Changes nothing outside the output folder.
#
#   packaging/build-deb.sh BUILD_DIR OUT_DIR     prints the path of the .deb
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

# Packages the windows need besides the libraries the program links: the fonts that stand in for
# the course's Windows fonts, and Qt's platform plugins (libqt6gui6 only recommends them, and
# without one no window opens).
runtime_depends="fonts-liberation, fonts-texgyre, qt6-qpa-plugins"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || { echo "$build is not a configured build tree" >&2; exit 1; }
changelog_version=$(sed -n '1s/^tarumina (\([^)]*\)).*/\1/p' "$here/debian/changelog")
if [[ $changelog_version != "$version" ]]; then
  echo "packaging/debian/changelog is at $changelog_version, the project at $version: add an entry" >&2
  exit 1
fi
# The package is for the machine the build is for, which a cross build names by its compiler: the
# Debian architecture of the compiler's GNU type, and that machine's strip.
target=$("$here/build-target.sh" "$build")
eval "$target"
# The staging folder sits where dpkg-shlibdeps expects a package's files: debian/<package>/.
work="$out/work"
stage="$work/debian/tarumina"
rm -rf "$work"
mkdir -p "$stage"

DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null

# What dh_strip takes away beyond the symbols that --strip already did.
"$strip" --remove-section=.comment --remove-section=.note "$stage/usr/bin/tarumina"
doc="$stage/usr/share/doc/tarumina"
gzip -9n "$stage/usr/share/man/man1/tarumina.1"
gzip -9nc "$here/debian/changelog" >"$doc/changelog.gz"
install -D -m 0644 "$here/debian/lintian-overrides" "$stage/usr/share/lintian/overrides/tarumina"

# Files as a package holds them, whatever the umask of the checkout and the build.
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/bin/tarumina"

mkdir -p "$stage/DEBIAN" # also how dpkg-shlibdeps knows the package's root
# dpkg-shlibdeps reads debian/control of the folder it runs in; a minimal one is enough.
printf 'Source: tarumina\n\nPackage: tarumina\nArchitecture: any\n' >"$work/debian/control"
# For a cross build it looks for the libraries in the target's multiarch folders and in its packages.
shlibs=$(cd "$work" && DEB_HOST_ARCH=$arch dpkg-shlibdeps -O debian/tarumina/usr/bin/tarumina |
         sed -n 's/^shlibs:Depends=//p')
[[ -n $shlibs ]] || { echo "dpkg-shlibdeps found no libraries" >&2; exit 1; }

(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/md5sums"
installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@INSTALLED_SIZE@/$installed_size/" \
    -e "s/@DEPENDS@/$shlibs, $runtime_depends/" "$here/debian/control.in" >"$stage/DEBIAN/control"
chmod 0644 "$stage/DEBIAN/control"

deb="$out/tarumina_${version}_${arch}.deb"
rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
rm -rf "$work"
echo "$deb"
