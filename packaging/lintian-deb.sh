#!/usr/bin/env bash
# ctest packaging_lintian: lintian on the package that packaging_deb built. Errors and warnings fail,
# except the tags waived in packaging/debian/lintian-waivers (one tag a line, each with its reason).
#
#   packaging/lintian-deb.sh OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
debs=("$1"/tarumina_*.deb)
[[ -f ${debs[0]} ]] || { echo "no package in $1 (packaging_deb builds it)" >&2; exit 1; }
command -v lintian >/dev/null || { echo "lintian is not installed (scripts/packages.txt lists it)" >&2; exit 1; }
waived=$( (grep -v -E '^\s*(#|$)' "$here/debian/lintian-waivers" || true) | awk '{print $1}' | paste -sd, -)
lintian --fail-on error,warning --display-info ${waived:+--suppress-tags "$waived"} "${debs[@]}"
