#!/usr/bin/env bash
# Formats every tracked .cpp and .h in place with clang-format and the committed .clang-format.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/format-common.sh
tracked_sources | xargs -0 -r -n 8 -P 4 "$clang_format" --style=file -i
echo "format: formatted $(tracked_sources | tr -cd '\0' | wc -c) files"
