#!/bin/sh
# Ardour 7's stand-alone VST3 scanner, headless, lists the bundle with its
# name, vendor, category and two inputs and two outputs. Skipped (77) where
# Ardour is not installed.
set -eu
bundle=$1
scanner=/usr/lib/ardour7/ardour-vst3-scanner
[ -x "$scanner" ] || { echo "ardour-vst3-scanner is not installed"; exit 77; }
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
env -u DISPLAY XDG_CACHE_HOME="$cache" LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -v -f "$bundle"
record=$(find "$cache/ardour7/vst" -name '*.v3i' | head -n 1)
[ -n "$record" ] || { echo "the scanner wrote no record"; exit 1; }
cat "$record"
for attribute in 'name="wideon (Optimized)"' 'vendor="Tessel studio"' 'category="Fx|Spatial"' \
  'n_inputs="2"' 'n_outputs="2"' 'n_aux_inputs="0"' 'n_midi_inputs="0"'; do
  grep -qF "$attribute" "$record" || { echo "the record has no $attribute" >&2; exit 1; }
done
