#!/usr/bin/env bash
# Times `vsthost render` on a 10-minute 48 kHz stereo float WAV beside
# `sox IN OUT vol 0.789` (the same file through a plain gain), in alternating
# rounds, and prints each one's median wall, user and system time.
#   bench/render_vs_sox.sh [ROUNDS] [BUILD_DIR]   (defaults: 7, build)
# Needs sox and a build (scripts/build.sh). The files go to a temporary
# folder on the same file system as /tmp, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
build=${2:-build}
vsthost=$build/vsthost
plugin=$build/wideon.so
for needed in "$vsthost" "$plugin"; do
  [[ -e $needed ]] || { echo "no $needed: run scripts/build.sh first" >&2; exit 1; }
done
command -v sox >/dev/null || { echo "sox is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox -n -r 48000 -c 2 -e float -b 32 "$work/in.wav" synth 600 sine 440 sine 660 vol 0.5

# One run: "wall user system" in seconds, the output written anew each time.
timed() {
  rm -f "$work/out.wav"
  local TIMEFORMAT='%R %U %S'
  { time "$@" >/dev/null 2>&1; } 2>&1
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/vsthost.times"
: >"$work/sox.times"
# A first run of each warms the page cache and is not counted.
timed sox "$work/in.wav" "$work/out.wav" vol 0.789 >/dev/null
timed "$vsthost" render "$plugin" "$work/in.wav" "$work/out.wav" >/dev/null
for ((round = 0; round < rounds; ++round)); do
  timed sox "$work/in.wav" "$work/out.wav" vol 0.789 >>"$work/sox.times"
  timed "$vsthost" render "$plugin" "$work/in.wav" "$work/out.wav" >>"$work/vsthost.times"
done

printf '%-8s %8s %8s %8s   (medians of %d rounds, seconds)\n' "" wall user system "$rounds"
for tool in sox vsthost; do
  printf '%-8s' "$tool"
  for column in 1 2 3; do
    printf ' %8s' "$(cut -d' ' -f"$column" "$work/$tool.times" | median)"
  done
  printf '\n'
done
