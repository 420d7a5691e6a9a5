#!/usr/bin/env bash
# Static analysis: clang-tidy 14 with the committed .clang-tidy over every source file of the project
# that a build compiles (the build's compile_commands.json; the code the build generates, moc and
# resources, is not the project's and is left out). Prints each finding and exits non-zero when there
# is any, or when clang-tidy cannot read a file.
#
#   scripts/tidy.sh [BUILD_DIR]     default build/ci, configured and built (moc's output is included
#                                   by some tests); TIDY_JOBS sets the parallel runs (default: nproc)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
build=${1:-build/ci}
jobs=${TIDY_JOBS:-$(nproc)}

# The check set is written for clang-tidy 14 (Debian 12); another version has other checks and
# other findings. CLANG_TIDY names another binary.
clang_tidy=${CLANG_TIDY:-clang-tidy}
command -v "$clang_tidy" >/dev/null 2>&1 || { echo "tidy: $clang_tidy not found (Debian package clang-tidy)" >&2; exit 1; }
version=$("$clang_tidy" --version | grep -m 1 -o "LLVM version [0-9.]*" || true)
[[ $version == "LLVM version 14."* ]] || { echo "tidy: the checks are set for clang-tidy 14; $clang_tidy is ${version:-of no known version}" >&2; exit 1; }
[[ -f $build/compile_commands.json ]] || { echo "tidy: no $build/compile_commands.json (cmake --preset ci && cmake --build --preset ci)" >&2; exit 1; }

# The project's files among the build's translation units: under the source root, not in a build tree.
mapfile -t files < <(python3 - "$build/compile_commands.json" "$root" <<'PY'
import json, os, sys
commands, root = sys.argv[1], sys.argv[2]
seen = set()
for entry in json.load(open(commands)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    relative = os.path.relpath(path, root)
    if not relative.startswith(("..", "build" + os.sep)):
        seen.add(path)
print("\n".join(sorted(seen)))
PY
)
[[ ${#files[@]} -gt 0 ]] || { echo "tidy: no project sources in $build/compile_commands.json" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One clang-tidy a file; a file's report is kept only when clang-tidy failed on it.
tidy_one() {
  local log
  log=$out/$(printf '%s' "$1" | tr '/' '_').log
  if ! "$clang_tidy" -p "$build" --quiet "$1" >"$log" 2>&1; then
    echo "$1" >>"$log.failed"
  fi
}
export -f tidy_one
export clang_tidy build out
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'tidy_one "$1"' _

mapfile -t failed < <(cat "$out"/*.failed 2>/dev/null | sort)
if [[ ${#failed[@]} -gt 0 ]]; then
  for f in "${failed[@]}"; do
    echo "=== $f" >&2
    grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Error while processing' \
      "$out/$(printf '%s' "$f" | tr '/' '_').log" >&2 || true
  done
  # A finding in a header is reported by every file that includes it: each counted once.
  findings=$(cat "$out"/*.log | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' | sort -u | wc -l)
  echo "tidy: ${#failed[@]} of ${#files[@]} files with findings or errors, $findings distinct findings (above)" >&2
  exit 1
fi
echo "tidy: no findings in ${#files[@]} files (clang-tidy, $version)"
