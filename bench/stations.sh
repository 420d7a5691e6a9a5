#!/usr/bin/env bash
# What a pupil waits for at each station: from the click to the first painted frame of its window,
# cold (the first showing in the run, after the start-up's warm-up) and warm, each beside a plain
# dialog with the same controls built and shown in the same run. On X (an Xvfb server of its own):
# wall-clock milliseconds with either of the two shown cold first, then instruction counts.
#   bench/stations.sh BUILD_DIR [STATION...]   (run from the folder that holds RTF/)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/../scripts/ensure-deps.sh" # valgrind, Xvfb
build=${1:-build/release}
shift || true
stations=("$@")
[[ ${#stations[@]} -gt 0 ]] || stations=(reader practice control finish)
probe=$build/bench/station_probe
source "$(dirname "${BASH_SOURCE[0]}")/with-xvfb.sh"
export QT_QPA_PLATFORM=xcb

# A cold showing happens once per run, so the program is started again for each sample.
runs=${COLD_RUNS:-7}
echo "wall clock (load average $(cut -d' ' -f1-3 /proc/loadavg)), cold: $runs runs in each order, median and worst:"
for station in "${stations[@]}"; do
  "$probe" "$station" window-first | grep -v cold | sed 's/^/  /'
  for order in window-first plain-first; do
    for ((i = 0; i < runs; ++i)); do "$probe" "$station" "$order" 1 | grep cold; done |
      sed -n 's/.*window \([0-9.]*\) ms, plain dialog \([0-9.]*\) ms; minor page faults: window \([0-9]*\), plain dialog \([0-9]*\).*/\1 \2 \3 \4/p' >"$tmp/cold"
    summary() { sort -n | awk -v unit="$1" '{ v[NR] = $1 } END { printf "median %.2f%s, worst %.2f%s", v[int((NR + 1) / 2)], unit, v[NR], unit }'; }
    echo "  $station: cold, $order: window $(cut -d' ' -f1 "$tmp/cold" | summary " ms"); plain dialog $(cut -d' ' -f2 "$tmp/cold" | summary " ms")"
    echo "  $station: cold, $order, minor page faults: window $(cut -d' ' -f3 "$tmp/cold" | summary ""); plain dialog $(cut -d' ' -f4 "$tmp/cold" | summary "")"
  done
done
echo "instructions (callgrind; one count per showing, warm: the median of 3):"
for station in "${stations[@]}"; do
  rm -f "$tmp"/cg.*
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$tmp/cg.%p" "$probe" "$station" window-first 3 \
    >/dev/null 2>&1
  for name in window-cold plain-cold window-warm plain-warm; do
    counts=$(grep -l "^desc: Trigger: Client Request: $name\$" "$tmp"/cg.* | xargs -r grep -h '^totals:' |
      awk '{print $2}' | sort -n)
    n=$(echo "$counts" | grep -c . || true)
    echo "  $station $name: $(echo "$counts" | sed -n "$(((n + 1) / 2))p") instructions"
  done
done
