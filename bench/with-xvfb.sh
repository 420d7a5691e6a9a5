# Sourced by the benchmark scripts: starts an Xvfb of their own on the first free display, exports
# DISPLAY, and stops it (and removes $tmp, a scratch folder made here) when the script exits.
tmp=$(mktemp -d)
xvfb=
cleanup() { if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi; rm -rf "$tmp"; }
trap cleanup EXIT
# The first free display number, as the server picks it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$tmp/display")
