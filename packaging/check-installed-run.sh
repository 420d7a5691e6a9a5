#!/usr/bin/env bash
# ctest packaging_installed_run: the program as packaging_install put it into a scratch prefix, started
# on the offscreen platform from a folder without RTF/ and with a scratch XDG data folder. Before its
# first window it must have filled <XDG_DATA_HOME>/tarumina/RTF and entered that folder; a second
# start keeps a saved section and brings back a deleted one. Each start is stopped once that is seen.
#
#   packaging/check-installed-run.sh PREFIX SCRATCH SOURCE_DIR
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 PREFIX SCRATCH SOURCE_DIR" >&2; exit 2; }
prefix=$1 scratch=$2 source=$3
rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/data"
user="$scratch/data/tarumina"
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; true' EXIT

# A cross build's program runs through its emulator (words separated by blanks;
# cmake/Emulator.cmake), which runs it in its own process: the working folder read below is the
# program's.
emulator=${TARUMINA_EMULATOR:-}

# Starts the program and waits until it works in the user's folder; fails after 60 s.
start_and_wait() {
  (cd "$scratch/home" && exec env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$scratch/data" \
     $emulator "$prefix/bin/tarumina" >"$scratch/run.log" 2>&1) &
  pid=$!
  for _ in $(seq 600); do
    if [[ $(readlink "/proc/$pid/cwd" 2>/dev/null) == "$user" ]]; then
      kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early:"; cat "$scratch/run.log"; exit 1; }
    sleep 0.1
  done
  echo "the program did not enter $user within 60 s (working in $(readlink "/proc/$pid/cwd"))"
  exit 1
}

start_and_wait
for section in "$source"/RTF/punkt*.rtf; do
  cmp "$section" "$user/RTF/$(basename "$section")"
done
printf '{\\rtf1 saved by the pupil\\par}' >"$user/RTF/punkt3.rtf"
rm "$user/RTF/punkt5.rtf"

start_and_wait
[[ $(cat "$user/RTF/punkt3.rtf") == '{\rtf1 saved by the pupil\par}' ]] || { echo "punkt3.rtf was overwritten"; exit 1; }
cmp "$source/RTF/punkt5.rtf" "$user/RTF/punkt5.rtf"
for section in "$source"/RTF/punkt*.rtf; do
  cmp "$section" "$prefix/share/tarumina/RTF/$(basename "$section")"
done
echo "installed program: sections copied, kept and restored in $user"
