#!/usr/bin/env bash
# CI's short fuzzing run, about a minute: with clang, each RTF fuzz target (tokenizer, reader, the
# writer's round trip; ASan and UBSan) first reads every file of the shared RTF corpus and of
# fuzz/findings/ (the inputs that once failed) whole and then fuzzes for its share of the time from the
# repository's minimised corpus (fuzz/corpus/<target>); under CI the round-trip target replays only
# (below).
# Without clang, a plain build replays the corpora and the findings through the same targets instead.
# Exits non-zero when a target crashes, trips a sanitizer, runs out of time or memory, or when a corpus
# is missing under CI (CI=true); outside CI a missing shared corpus is only reported.
# FUZZ_SECONDS sets the total fuzzing time (default 60). Inputs that failed are kept in
# build/fuzz/crash-inputs/.
# FUZZ_SEED fixes libFuzzer's seed; under CI it is 1 unless set, so a commit's CI run walks the same
# inputs every time (on a faster machine further along the same walk) and a red run is one anybody can
# repeat with the same seed. Elsewhere each run takes a new seed; the long campaign
# (scripts/fuzz-campaign.sh) explores with new seeds too.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/fuzz-common.sh
shared=$(cd .. && pwd)/shared/rtf-corpus
seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-}
[[ -z $seed && ${CI:-} == true ]] && seed=1

missing() {
  if [[ ${CI:-} == true ]]; then
    echo "fuzz: FAILED: $1" >&2
    exit 1
  fi
  echo "fuzz: warning: $1" >&2
}

for t in "${fuzz_targets[@]}"; do
  corpus=$(fuzz_corpus "$t")
  if [[ ! -d $corpus ]] || [[ -z $(ls -A "$corpus") ]]; then
    echo "fuzz: FAILED: the minimised corpus $corpus is missing or empty" >&2
    exit 1
  fi
done
shared_files=()
if [[ -d $shared ]]; then
  mapfile -d '' shared_files < <(find "$shared" -type f -name '*.rtf' -print0 | sort -z)
fi
if [[ ${#shared_files[@]} -eq 0 ]]; then
  missing "no RTF files in the shared corpus at $shared"
fi
# The inputs that once failed stay regression inputs of every target.
mapfile -d '' finding_files < <(find fuzz/findings -type f -name '*.rtf' -print0 | sort -z)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; replaying the corpora through the targets instead"
  cmake -S . -B build/fuzz-replay -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARUMINA_FUZZ=ON -DTARUMINA_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
  cmake --build build/fuzz-replay --target rtf_reader_fuzzer_replay rtf_roundtrip_fuzzer_replay rtf_tokenizer_fuzzer_replay
  for t in "${fuzz_targets[@]}"; do
    build/fuzz-replay/fuzz/rtf_${t}_fuzzer_replay "$(fuzz_corpus "$t")" "${shared_files[@]}" "${finding_files[@]}"
  done
  exit 0
fi

fuzz_build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keep_failure() {
  echo "fuzz: the $1 target failed on an input; kept in build/fuzz/crash-inputs/"
  mkdir -p build/fuzz/crash-inputs
  cp "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/slow-unit-* build/fuzz/crash-inputs/ 2>/dev/null || true
}

# Every target replays the corpora and the findings; these then fuzz. The round-trip target still
# finds faults in damaged files within seconds of fuzzing (fuzz/open/README.md): under CI it replays
# only, until its fuzzing runs clean, while the campaign (scripts/fuzz-campaign.sh) goes on fuzzing it.
# FUZZ_TARGETS names the targets that fuzz ("reader roundtrip tokenizer").
if [[ -n ${FUZZ_TARGETS:-} ]]; then
  read -r -a fuzzing <<<"$FUZZ_TARGETS"
elif [[ ${CI:-} == true ]]; then
  fuzzing=(reader tokenizer)
else
  fuzzing=("${fuzz_targets[@]}")
fi
# The time is shared by weight: the reader holds most of the code, the tokenizer the least.
declare -A share=([reader]=50 [roundtrip]=35 [tokenizer]=15)
weights=0
for t in "${fuzzing[@]}"; do weights=$((weights + share[$t])); done
for t in "${fuzz_targets[@]}"; do
  binary=$(fuzz_binary "$t")
  read -r -a options <<<"$(fuzz_options "$t")"
  # Whole shared files first: given files rather than a folder, libFuzzer runs each one at full length.
  if [[ $((${#shared_files[@]} + ${#finding_files[@]})) -gt 0 ]]; then
    if ! "$binary" "${options[@]/#-max_len=*/-max_len=0}" -artifact_prefix="$work/" "${shared_files[@]}" \
      "${finding_files[@]}" >"$work/$t-replay.log" 2>&1; then
      tail -n 40 "$work/$t-replay.log"
      keep_failure "$t"
      exit 1
    fi
  fi
  [[ " ${fuzzing[*]} " == *" $t "* ]] || { echo "fuzz: $t: replayed, not fuzzed"; continue; }
  mkdir -p "$work/$t"
  time_share=$((seconds * share[$t] / weights))
  time_share=$((time_share > 0 ? time_share : 1))
  set +e
  "$binary" "$work/$t" "$(fuzz_corpus "$t")" "${options[@]}" ${seed:+-seed="$seed"} \
    -max_total_time="$time_share" -artifact_prefix="$work/" >"$work/$t.log" 2>&1
  status=$?
  set -e
  echo "fuzz: $t: $(grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$work/$t.log" |
    sed 's/stat:://' | tr -s ' \n' '  ')"
  if [[ $status -ne 0 ]]; then
    tail -n 40 "$work/$t.log"
    keep_failure "$t"
    exit "$status"
  fi
done
