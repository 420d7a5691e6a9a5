#!/usr/bin/env bash
# Installs what is missing, then runs every check CI runs, in order, each with its time: the format
# check, the ci build and its tests, clang-tidy over that build, the asan build and its tests, the RTF
# tests with the portable scan of skipped groups, and the fuzz run. Stops at the first that fails.
# CMAKE_BUILD_PARALLEL_LEVEL sets the parallel jobs of every step (default: one a processor).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/ensure-deps.sh
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export TIDY_JOBS=${TIDY_JOBS:-$jobs}

times=()
step() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  if ! "$@"; then
    echo "=== $name: FAILED after $((SECONDS - start)) s" >&2
    exit 1
  fi
  times+=("$(printf '%-14s %4d s' "$name" $((SECONDS - start)))")
  echo "=== $name: $((SECONDS - start)) s"
}
build_and_test() { cmake --preset "$1" && cmake --build --preset "$1" && ctest --preset "$1" -j "$jobs"; }

step format scripts/format-check.sh
step ci build_and_test ci
step tidy scripts/tidy.sh build/ci
step asan build_and_test asan
step portable-scan build_and_test portable-scan
# A minute of fuzzing with clang, or a replay of the corpora without it.
step fuzz scripts/fuzz.sh

echo "=== all checks passed"
printf '  %s\n' "${times[@]}"
