#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from the folder that holds RTF/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/ensure-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/shell/tarumina "$@"
