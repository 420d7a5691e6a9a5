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
for p in "$probe" "$bare"; do
  DISPLAY=:97 /usr/bin/time -o "$tmp/time" -f "%U %S %e" "$p" idle >/dev/null 2>&1
  echo "$(basename "$p") idle 20 s on Xvfb: CPU $(awk '{printf "%.2f %% of one core (user %s s, sys %s s, wall %s s)", 100*($1+$2)/$3, $1, $2, $3}' "$tmp/time")"
done
