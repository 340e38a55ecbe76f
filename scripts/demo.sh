#!/usr/bin/env bash
# Set-up and the main job: installs what is missing, builds the plug-in and
# vsthost, shows what the plug-in announces and renders a short stereo
# signal through each factory program. The tests and benchmarks, and what
# they need, are scripts/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh main
TARGETS="wideon vsthost" scripts/build.sh -DWIDEON_BUILD_TESTS=OFF -DWIDEON_BUILD_BENCH=OFF

out=build/demo
mkdir -p "$out"
build/vsthost info build/wideon.so

# Two seconds: 220 Hz on the left, 330 Hz on the right, so each program's
# exchange, sum and difference are easy to hear and see.
sox -q -n -r 44100 -b 32 -e floating-point -c 2 "$out/input.wav" synth 2 sine 220 sine 330 gain -6
for program in 0 1 2 3; do
  build/vsthost render build/wideon.so "$out/input.wav" "$out/program-$program.wav" --program "$program"
done
echo
echo "Rendered $out/input.wav through each factory program:"
ls -1 "$PWD/$out"/program-*.wav
