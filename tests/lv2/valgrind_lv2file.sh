#!/usr/bin/env bash
# The DSP library under valgrind's memcheck, run by lv2file on a generated
# stereo file, once per preset: no invalid access and no use of undefined values.
set -euo pipefail
bundle=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
ln -s "$bundle" "$dir/wideon.lv2"
sox -n -r 48000 -c 2 -b 32 -e floating-point "$dir/in.wav" synth 0.1 sine 440 sine 660 vol 0.5
for preset in 'Init' 'L+R' 'L-R' 'LR Swap'; do
  rm -f "$dir/out.wav"
  LV2_PATH="$dir:/usr/lib/lv2" valgrind -q --error-exitcode=9 \
    lv2file -b 512 -P "$preset" -i "$dir/in.wav" -o "$dir/out.wav" urn:tessel-studio:wideon >/dev/null
done
