#!/usr/bin/env bash
# Figures for the start-up and the banner, against a bare Qt program built the same way.
#   bench/spine.sh BUILD_DIR     (run from the folder that holds RTF/; needs valgrind and Xvfb)
set -euo pipefail
build=${1:-build/release}
probe=$build/bench/startup_probe
bare=$build/bench/bare_probe
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

instructions() { # program mode
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" "$@" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
peak_kb() { # program mode
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}
s=$(instructions "$probe" splash); b=$(instructions "$bare" paint)
echo "start-up to first splash paint: $s instructions; bare QLabel to first paint: $b; ratio $(echo "scale=2; $s/$b" | bc)"
m=$(peak_kb "$probe" main); bm=$(peak_kb "$bare" paint)
echo "peak RSS with the main window shown: $m KiB; bare program: $bm KiB; ratio $(echo "scale=2; $m/$bm" | bc)"
Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
# CPU in the steady state: the process's user+system ticks between its 3rd and its 18th second.
hz=$(getconf CLK_TCK)
for p in "$probe" "$bare"; do
  DISPLAY=:97 "$p" idle >/dev/null 2>&1 &
  pid=$!
  sleep 3; t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 15; t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  wait "$pid" || true
  echo "$(basename "$p") with its window shown, seconds 3 to 18 on Xvfb: CPU $(echo "scale=2; 100 * ($t1 - $t0) / $hz / 15" | bc) % of one core"
done
