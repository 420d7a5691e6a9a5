#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/ensure-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci --output-on-failure
# The RTF reader's fuzz target: a minute of fuzzing with clang, or a replay of the corpus without it.
if [[ -x scripts/fuzz.sh ]]; then
  scripts/fuzz.sh
fi
