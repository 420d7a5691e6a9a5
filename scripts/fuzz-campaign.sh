#!/usr/bin/env bash
# A long fuzzing campaign on one core, in the background: the RTF fuzz targets take turns in slices
# (nice -n 19, one libFuzzer process at a time), each slice going on from the corpus the earlier ones
# grew. Everything lands in build/fuzz-campaign/:
#   campaign.tsv       one row per slice: target, start, seconds, executions, executions per second,
#                      coverage (edges), features, corpus files, peak RSS, findings
#   logs/              each slice's libFuzzer log
#   corpus/<target>/   the working corpus (seeded from fuzz/corpus/<target> on the first slice)
#   findings/<target>/ inputs that crashed, tripped a sanitizer, hung or ran out of memory
#
#   scripts/fuzz-campaign.sh start [minutes] [slice-minutes] [targets...]
#                                        start in the background (default 60 minutes, 10-minute slices,
#                                        every target); prints the process id
#   scripts/fuzz-campaign.sh status      the slices so far and their totals
#   scripts/fuzz-campaign.sh stop        ends the running campaign after killing its current slice
#   scripts/fuzz-campaign.sh merge       adds what the campaign found to fuzz/corpus/<target>, keeping
#                                        only inputs that reach new edges (-merge=1)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/fuzz-common.sh
root=build/fuzz-campaign
pidfile=$root/campaign.pid

running() { [[ -f $pidfile ]] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

# One slice: fuzz `target` for `seconds` and append its row to campaign.tsv.
slice() {
  local target=$1 seconds=$2
  local corpus=$root/corpus/$target findings=$root/findings/$target
  mkdir -p "$corpus" "$findings" "$root/logs"
  if [[ -z $(ls -A "$corpus") ]]; then
    cp "$(fuzz_corpus "$target")"/* "$corpus"/
  fi
  local start log
  start=$(date -u +%Y-%m-%dT%H:%M:%SZ)
  log=$root/logs/$start-$target.log
  read -r -a options <<<"$(fuzz_options "$target")"
  local began=$SECONDS before
  before=$(find "$findings" -type f | wc -l)
  set +e
  nice -n 19 "$(fuzz_binary "$target")" "$corpus" "${options[@]}" -max_total_time="$seconds" \
    -artifact_prefix="$findings/" >"$log" 2>&1 &
  echo $! >"$root/slice.pid"
  wait $!
  set -e
  rm -f "$root/slice.pid"
  local elapsed=$((SECONDS - began))
  local execs rate rss last cov ft files found
  # A slice that ended early (a finding, or a binary being rebuilt) may print no statistics.
  stat_of() { grep -E "^stat::$1:" "$log" | awk '{print $2}' || true; }
  execs=$(stat_of number_of_executed_units)
  rate=$(stat_of average_exec_per_sec)
  rss=$(stat_of peak_rss_mb)
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  files=$(find "$corpus" -type f | wc -l)
  found=$(($(find "$findings" -type f | wc -l) - before))
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$target" "$start" "$elapsed" "${execs:-0}" "${rate:-0}" \
    "${cov:-?}" "${ft:-?}" "$files" "${rss:-?}" "$found" >>"$root/campaign.tsv"
}

campaign() {
  local total=$1 slice_minutes=$2
  shift 2
  local targets=("$@")
  local deadline=$((SECONDS + total * 60)) i=0
  while ((SECONDS < deadline)); do
    local left=$((deadline - SECONDS)) length=$((slice_minutes * 60))
    slice "${targets[i % ${#targets[@]}]}" $((left < length ? left : length))
    i=$((i + 1))
  done
}

status() {
  [[ -f $root/campaign.tsv ]] || { echo "no campaign in $root"; return; }
  { printf 'target\tstart\tseconds\texecs\texec/s\tcov\tft\tcorpus\trss_mb\tfindings\n'; cat "$root/campaign.tsv"; } |
    column -t -s $'\t'
  awk -F'\t' '{s[$1]+=$3; e[$1]+=$4; f[$1]+=$10; c[$1]=$6; ts+=$3; te+=$4; tf+=$10}
    END {for (t in s) printf "%-10s %6d s %10d execs %6.0f/s  cov %s  findings %d\n", t, s[t], e[t], e[t]/(s[t]?s[t]:1), c[t], f[t];
         printf "%-10s %6d s %10d execs %6.0f/s  findings %d\n", "total", ts, te, te/(ts?ts:1), tf}' "$root/campaign.tsv"
  if running; then echo "running: process $(cat "$pidfile")"; fi
}

case ${1:-} in
start)
  shift
  minutes=${1:-60}
  slice_minutes=${2:-10}
  shift $(($# < 2 ? $# : 2))
  targets=("$@")
  [[ ${#targets[@]} -gt 0 ]] || targets=("${fuzz_targets[@]}")
  if running; then
    echo "a campaign is already running (process $(cat "$pidfile"))" >&2
    exit 1
  fi
  fuzz_build
  mkdir -p "$root"
  setsid nohup "$0" run "$minutes" "$slice_minutes" "${targets[@]}" >>"$root/campaign.log" 2>&1 </dev/null &
  echo $! >"$pidfile"
  echo "fuzz campaign started: process $!, $minutes minutes, logs in $root"
  ;;
run)
  shift
  campaign "$@"
  ;;
status) status ;;
stop)
  if running; then
    kill "$(cat "$pidfile")"
    [[ -f $root/slice.pid ]] && kill "$(cat "$root/slice.pid")" 2>/dev/null || true
    echo "stopped"
  fi
  ;;
merge)
  for t in "${fuzz_targets[@]}"; do
    [[ -d $root/corpus/$t ]] || continue
    read -r -a options <<<"$(fuzz_options "$t")"
    "$(fuzz_binary "$t")" -merge=1 -use_counters=0 "${options[@]}" "$(fuzz_corpus "$t")" "$root/corpus/$t" 2>&1 |
      grep -E '^MERGE-OUTER: [0-9]+ new files'
  done
  ;;
*)
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
  exit 2
  ;;
esac
