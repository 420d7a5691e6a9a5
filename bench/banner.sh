#!/usr/bin/env bash
# Instructions per banner step, refill and refill with a new text, each against the bare timer's blit
# measured in the same run (callgrind counts only inside each step's own function).
#   bench/banner.sh BUILD_DIR     (needs valgrind)
set -euo pipefail
build=${1:-build/release}
bench=$build/bench/banner_bench
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

per_step() { # benchmark step-function
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" --toggle-collect="*$2(*" \
    "$bench" --benchmark_filter="^$1\$" --benchmark_min_time=0.05 --benchmark_format=json >"$tmp/json" 2>"$tmp/log"
  local collected steps
  collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/log")
  steps=$(sed -n 's/.*"steps": \([0-9.e+]*\).*/\1/p' "$tmp/json" | tail -n 1)
  echo "$collected $steps" | awk '{ printf "%.0f", $1 / $2 }'
}

floor=$(per_step BM_BareTimerBlit bareBlitStep)
tick=$(per_step BM_BannerTick bannerStep)
refill=$(per_step BM_BannerRefill refillStep)
fresh=$(per_step BM_BannerRefillNewText newTextStep)
ratio() { echo "scale=2; $1 / $floor" | bc; }
echo "bare timer blit (floor):          $floor instructions per step"
echo "banner step:                      $tick ($(ratio "$tick") x the floor)"
echo "banner refill, text drawn before: $refill ($(ratio "$refill") x the floor)"
echo "banner refill with a new text:    $fresh ($(ratio "$fresh") x the floor)"
# A cycle of the start text: 210 steps and one refill; the new text comes once per run at most twice.
echo "average step of a cycle:          $(( (210 * tick + refill) / 211 )) ($(ratio $(( (210 * tick + refill) / 211 ))) x the floor)"
