#!/usr/bin/env bash
# Screenshots of the splash, the introduction and the key window on a headless display.
#   scripts/screenshots.sh x11|wayland SCALE OUTDIR [BUILD_DIR]
# x11: Xvfb with no window manager, shots with imagemagick's import. wayland: weston's headless
# backend (pixman renderer, desktop shell without panel, a plain background), shots with
# weston-screenshooter. SCALE is Qt's scale factor (1, 1.5, 2, 3). OUTDIR receives desktop.png (the
# empty desktop, before the program starts), splash.png, introduction.png and key.png.
# Run from the folder that holds RTF/.
set -euo pipefail
kind=$1
scale=$2
out=$(mkdir -p "$3" && cd "$3" && pwd)
build=${4:-build/ci}
probe=$(cd "$build/shell/tests" && pwd)/screenshot_probe
# A cross build's probe runs through its emulator (words separated by blanks; cmake/Emulator.cmake).
emulator=${TARUMINA_EMULATOR:-}
tmp=$(mktemp -d)
# A screen that holds the largest window (the splash, 822 x 613 plus its title) at the scale.
width=$(awk -v s="$scale" 'BEGIN { w = int(880 * s + 0.5); print (w > 1600 ? w : 1600) }')
height=$(awk -v s="$scale" 'BEGIN { h = int(700 * s + 0.5); print (h > 1200 ? h : 1200) }')
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

case $kind in
x11)
  display=:$((90 + RANDOM % 400))
  Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >"$tmp/server.log" 2>&1 &
  server=$!
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 2
  shoot() { DISPLAY=$display import -window root "$out/$1.png"; }
  run() { env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" $emulator "$probe"; }
  ;;
wayland)
  export XDG_RUNTIME_DIR=$tmp/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  cat >"$tmp/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff2e5a88
locking=false
INI
  weston --backend=headless-backend.so --use-pixman --width="$width" --height="$height" --socket=tarumina \
    --config="$tmp/weston.ini" --debug >"$tmp/server.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/tarumina" ] && break; sleep 0.1; done
  sleep 1 # the shell client draws the background
  shoot() {
    (cd "$tmp" && rm -f wayland-screenshot*.png && WAYLAND_DISPLAY=tarumina weston-screenshooter >/dev/null 2>&1)
    mv "$tmp"/wayland-screenshot*.png "$out/$1.png"
  }
  run() { env -u DISPLAY WAYLAND_DISPLAY=tarumina QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR="$scale" $emulator "$probe"; }
  ;;
*)
  echo "usage: $0 x11|wayland SCALE OUTDIR [BUILD_DIR]" >&2
  exit 2
  ;;
esac

shoot desktop
# The probe names each window once it has painted; the shot is taken while the window is up.
# A busy machine may show the window a moment after its first frame: a shot that still shows the
# empty desktop is taken again.
run 2>"$tmp/probe.log" | while read -r window; do
  for _ in 1 2 3 4 5; do
    shoot "$window"
    cmp -s "$out/$window.png" "$out/desktop.png" || break
    sleep 0.3
  done
done
for window in splash introduction key; do
  [ -f "$out/$window.png" ] || { echo "no screenshot of the $window window" >&2; cat "$tmp/probe.log" >&2; exit 1; }
done
echo "screenshots in $out"
