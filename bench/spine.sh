#!/usr/bin/env bash
# Figures for the start-up and the banner, against a bare Qt program built the same way, on the
# offscreen platform and on X (an Xvfb server of its own): instructions to the splash's first frame,
# peak memory of the program itself with its key window shown, and CPU while it idles.
#   bench/spine.sh BUILD_DIR     (run from the folder that holds RTF/)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/../scripts/ensure-deps.sh" # valgrind, Xvfb, bc, time
build=${1:-build/release}
probe=$build/bench/startup_probe
bare=$build/bench/bare_probe
source "$(dirname "${BASH_SOURCE[0]}")/with-xvfb.sh"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

# Instructions of the program's own process: on X a child forked on the way (D-Bus's autolaunch)
# reports a count of its own, which is left out.
instructions() { # platform program mode
  local platform=$1
  shift
  QT_QPA_PLATFORM=$platform valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.%p" "$@" 2>&1 |
    awk '/^==[0-9]+==/ && !main { main = $1 } $1 == main && $2 == "Collected" { print $4 }'
}
for platform in offscreen xcb; do
  s=$(instructions $platform "$probe" splash); b=$(instructions $platform "$bare" paint)
  echo "[$platform] start-up to first splash paint: $s instructions; bare QLabel to first paint: $b; ratio $(echo "scale=2; $s/$b" | bc)"
done
# Peak memory (the high-water mark of the resident set, VmHWM) of the program as a pupil runs it: the
# splash fills with the warm-up behind it, the introduction is read for a moment and closed with
# Return (bench/press_ok), and a second after the key window is mapped the mark is read. Beside it
# the bare program's, to its first frame, on the same server. RUNS (3) of each, the median reported.
program=$build/shell/tarumina
program_peak_kb() {
  QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
  local pid=$!
  if "$build/bench/press_ok" "$pid" 300 60; then
    sleep 1
    awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
bare_peak_kb() { QT_QPA_PLATFORM=xcb /usr/bin/time -f %M "$bare" paint 2>&1 >/dev/null | tail -n 1; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
runs=${RUNS:-3}
m=$(for ((i = 0; i < runs; ++i)); do program_peak_kb; done | median)
bm=$(for ((i = 0; i < runs; ++i)); do bare_peak_kb; done | median)
[[ -n $m ]] || { echo "the program did not reach its key window" >&2; exit 1; }
echo "[xcb] peak RSS of $(basename "$program") with the key window shown: $m KiB; bare program: $bm KiB; ratio $(echo "scale=2; $m/$bm" | bc) (median of $runs)"
# CPU in the steady state: the time all of the process's threads spent on a CPU between its 3rd and
# its 18th second, in nanoseconds (schedstat). Each program runs ROUNDS times (4), the two by turns,
# and the median of each is reported beside its rounds: a round alone moves by 0.1 % of a core.
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s }'; }
rounds=${ROUNDS:-4}
declare -A cpu
for ((round = 1; round <= rounds; ++round)); do
  for p in "$probe" "$bare"; do
    QT_QPA_PLATFORM=xcb "$p" idle >/dev/null 2>&1 &
    pid=$!
    sleep 3; t0=$(cpu_ns "$pid")
    sleep 15; t1=$(cpu_ns "$pid")
    wait "$pid" || true
    cpu[$p]+="$(echo "scale=3; 100 * ($t1 - $t0) / 15000000000" | bc) "
  done
done
for p in "$probe" "$bare"; do
  median=$(tr ' ' '\n' <<<"${cpu[$p]}" | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  echo "[xcb] $(basename "$p") with its window shown, seconds 3 to 18: CPU median $median % of one core (rounds: ${cpu[$p]% })"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
