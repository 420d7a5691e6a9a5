#!/usr/bin/env bash
# Fuzzes the RTF reader with libFuzzer (clang, ASan, UBSan) for about a minute, seeded from the shared
# RTF corpus; where clang is missing, replays the corpus through the reader in a plain build instead.
# Exits non-zero when the reader crashes, trips a sanitizer, or runs out of time or memory.
# FUZZ_SECONDS sets the fuzzing time (default 60).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
corpus=$(cd .. && pwd)/shared/rtf-corpus
seconds=${FUZZ_SECONDS:-60}
if [[ ! -d $corpus ]]; then
  echo "fuzz: no RTF corpus at $corpus; nothing to fuzz"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/found"
# Seeds: every corpus file, named after its folder so that equal names do not collide.
while IFS= read -r -d '' file; do
  folder=$(basename "$(dirname "$file")")
  cp "$file" "$work/seeds/${folder}_$(basename "$file")"
done < <(find "$corpus" -type f -name '*.rtf' -print0)

if command -v clang++ >/dev/null 2>&1; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target rtf_fuzzer
  # Qt's lazily built global caches (plug-ins, fonts) look like leaks to LeakSanitizer: leaks are off.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  export QT_QPA_PLATFORM=offscreen
  set +e
  build/fuzz/fuzz/rtf_fuzzer "$work/found" "$work/seeds" \
    -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 -timeout=20 \
    -print_final_stats=1 -artifact_prefix="$work/" >"$work/log" 2>&1
  status=$?
  set -e
  tail -n 40 "$work/log"
  if [[ $status -ne 0 ]]; then
    echo "fuzz: the RTF reader failed on an input; kept in build/fuzz/crash-inputs/"
    mkdir -p build/fuzz/crash-inputs
    cp "$work"/crash-* "$work"/timeout-* "$work"/oom-* build/fuzz/crash-inputs/ 2>/dev/null || true
    exit "$status"
  fi
else
  echo "fuzz: clang++ not found; replaying the corpus through the reader instead"
  cmake -S . -B build/fuzz-replay -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARUMINA_FUZZ=ON -DTARUMINA_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
  cmake --build build/fuzz-replay --target rtf_fuzz_replay
  QT_QPA_PLATFORM=offscreen build/fuzz-replay/fuzz/rtf_fuzz_replay "$work"/seeds/*
fi
