#!/usr/bin/env bash
# Runs a test program on the X server of xvfb-run with a window manager, as on a real desktop:
# the manager reparents and places windows, which is where a stale idea of a window's place shows.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill $manager 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
