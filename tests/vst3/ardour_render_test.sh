#!/bin/sh
# Ardour 7.3, headless, renders a signal through the bundle on a track with
# the program "L-R" loaded (ardour_render.lua), and exports it with and
# without the plug-in; vsthost renders the export without it through the
# VST 2.4 module with the same program, and the two renders must hold the
# same sample values. Ardour's export of 32-bit float WAV passes the master
# bus's samples unchanged (no dither, normalising or resampling at the
# session's rate; the track's panner and faders are at unity), and Ardour's
# cycles are whole multiples of eight frames from the export's start, as
# vsthost's blocks are: where a block is cut matters only within the
# kernel's step of eight frames. Skipped (77) where Ardour is not installed.
set -eu
bundle=$1 here=$2 vsthost=$3 module=$4 compare=$5
scanner=/usr/lib/ardour7/ardour-vst3-scanner
command -v ardour7-lua >/dev/null && [ -x "$scanner" ] || { echo "Ardour 7 is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/home/.vst3" "$dir/config/ardour7/scripts" "$dir/config/ardour7/export" "$dir/session"
ln -s "$bundle" "$dir/home/.vst3/Wideon.vst3"
cp "$here/ardour_test_signal.lua" "$dir/config/ardour7/scripts/"
cp "$here/ardour_float_wav.format" "$here/ardour_float_wav.preset" "$dir/config/ardour7/export/"
export HOME="$dir/home" XDG_CACHE_HOME="$dir/cache" XDG_CONFIG_HOME="$dir/config"
"$here/ardour_scan.sh" "$dir/home/.vst3/Wideon.vst3"
# Ardour 7.3's headless session corrupts its own heap in some runs, plug-in
# or none: the exports are judged, not how Ardour ended, and a run that died
# before both were written is tried again.
# L-R's six values as Ardour shows them: the program has reached the processor.
values='0 0 0.707000017 0.5 0 0.5'
for attempt in 1 2 3; do
  out=$(WIDEON_SESSION_DIR="$dir/session" WIDEON_LUA_DIR="$here" WIDEON_PROGRAM_VALUES="$values" \
    timeout 120 ardour7-lua "$here/ardour_render.lua" 2>&1 || true)
  case $out in *"exported dry"*) break ;; esac
  echo "Ardour ended before its exports (run $attempt)"
  rm -rf "$dir/session" && mkdir -p "$dir/session"
done
printf '%s\n' "$out" | grep -v '^\[ERROR\]: Ignored format' || true
for line in 'loaded true' "values $values" 'exported wet' 'exported dry'; do
  printf '%s\n' "$out" | grep -qxF "$line" || { echo "Ardour printed no line: $line" >&2; exit 1; }
done
wet=$(find "$dir/session/wet" -name '*.wav')
dry=$(find "$dir/session/dry" -name '*.wav')
[ -n "$wet" ] && [ -n "$dry" ] || { echo "Ardour exported no WAV file" >&2; exit 1; }
"$vsthost" render --program L-R --block 1024 "$module" "$dry" "$dir/vsthost.wav"
# The program changed the sound: the plug-in was there in one export alone.
if "$compare" "$dry" "$wet" >/dev/null; then echo "the two exports are the same" >&2; exit 1; fi
"$compare" "$wet" "$dir/vsthost.wav"
