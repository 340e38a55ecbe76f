#!/usr/bin/env bash
# Ardour 7 loads the bundle by URI, lists its presets and applies one
# (ardour_presets.lua), whose port values are in their units (factors,
# degrees). Skipped (77) where Ardour is not installed.
set -euo pipefail
bundle=$1 script=$2
command -v ardour7-lua >/dev/null || { echo "ardour7-lua is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
ln -s "$bundle" "$dir/wideon.lv2"
# Ardour 7.3's headless session corrupts its own heap in some runs, plug-in
# or none: what it printed is judged, not how it ended, and a run that died
# before printing the values is tried again.
mkdir "$dir/session"
for attempt in 1 2 3; do
  out=$(WIDEON_SESSION_DIR=$dir/session LV2_PATH="$dir:/usr/lib/lv2" timeout 120 ardour7-lua "$script" 2>&1 || true)
  case $out in *"values "*) break ;; esac
  rm -rf "$dir/session" && mkdir "$dir/session"
done
echo "$out"
for line in 'name wideon (Optimized)' 'maker Tessel studio' \
  'preset Init urn:tessel-studio:wideon#program0' 'preset L+R urn:tessel-studio:wideon#program1' \
  'preset L-R urn:tessel-studio:wideon#program2' 'preset LR Swap urn:tessel-studio:wideon#program3' \
  'loaded true' 'values 1 1 1 0.5 45 1'; do
  grep -qxF "$line" <<<"$out" || { echo "Ardour printed no line: $line" >&2; exit 1; }
done
