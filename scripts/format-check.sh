#!/usr/bin/env bash
# Checks that every tracked .cpp and .h is as clang-format (with the committed .clang-format) writes
# it. Lists the files that differ and exits non-zero when there are any; scripts/format.sh fixes them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/format-common.sh

# Prints the name of a file that clang-format would change.
differs() { "$clang_format" --style=file "$1" | cmp -s - "$1" || printf '%s\n' "$1"; }
export -f differs
export clang_format
mapfile -t different < <(tracked_sources | xargs -0 -r -n 8 -P 4 bash -c 'for f; do differs "$f"; done' _ | sort)
total=$(tracked_sources | tr -cd '\0' | wc -c)
if [[ ${#different[@]} -gt 0 ]]; then
  echo "format: ${#different[@]} of $total files differ from clang-format (scripts/format.sh fixes them):" >&2
  printf '  %s\n' "${different[@]}" >&2
  exit 1
fi
echo "format: all $total files as clang-format writes them"
