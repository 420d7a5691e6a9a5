# Settings shared by scripts/fuzz.sh and scripts/fuzz-campaign.sh (sourced, not run).
# The three libFuzzer targets, the options that keep them fast and their memory bounded, and the
# corpus folders.

# Every target, in the order the scripts run them.
fuzz_targets=(reader roundtrip tokenizer)

# The longest input each target is given. Real section files are larger, but the faults live in
# structure, not length: short inputs run many times faster, and the corpus test reads the big files.
declare -A fuzz_max_len=([reader]=32768 [roundtrip]=32768 [tokenizer]=8192)

fuzz_binary() { echo "build/fuzz/fuzz/rtf_$1_fuzzer"; }
fuzz_corpus() { echo "fuzz/corpus/$1"; }

# ASan's quarantine of freed memory (256 MB by default) is most of a fuzzer's resident size; 16 MB still
# catches a use after free within the last few thousand allocations of one input. Short allocation
# stacks make every malloc cheaper. Qt's lazily built global caches look like leaks: leak checks are off.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=16:malloc_context_size=10:handle_abort=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The targets need no window system; this keeps any Qt class that asks for one quiet.
export QT_QPA_PLATFORM=offscreen

# The options every libFuzzer run gets: the memory budget (a whole process under 200 MB, no single
# allocation over 64 MB for an input of at most 32 KB), a per-input time limit, and the statistics.
fuzz_options() {
  echo "-max_len=${fuzz_max_len[$1]} -rss_limit_mb=200 -malloc_limit_mb=64 -timeout=10 -print_final_stats=1"
}

# Builds the three targets with clang, ASan and UBSan (build/fuzz).
fuzz_build() {
  cmake --preset fuzz >/dev/null
  local names=()
  for t in "${fuzz_targets[@]}"; do names+=("rtf_${t}_fuzzer"); done
  cmake --build --preset fuzz --target "${names[@]}"
}
