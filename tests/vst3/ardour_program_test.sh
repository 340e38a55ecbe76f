#!/bin/sh
# Ardour 7.3, headless on its Dummy back end, loads the bundle on a track,
# lists the four programs as its presets and loads one without deadlocking,
# and then shows the program's values (told through process). Skipped (77)
# where Ardour is not installed.
set -eu
bundle=$1 script=$2
scanner=/usr/lib/ardour7/ardour-vst3-scanner
command -v ardour7-lua >/dev/null && [ -x "$scanner" ] || { echo "Ardour 7 is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/home/.vst3" "$dir/session"
ln -s "$bundle" "$dir/home/.vst3/Wideon.vst3"
export HOME="$dir/home" XDG_CACHE_HOME="$dir/cache" XDG_CONFIG_HOME="$dir/config"
"$(dirname "$script")/ardour_scan.sh" "$dir/home/.vst3/Wideon.vst3"
# Ardour 7.3's headless session corrupts its own heap in some runs, plug-in
# or none: what it printed is judged, not how it ended, and a run that died
# before printing the values is tried again.
# L-R's six values as Ardour shows them.
values='0 0 0.707000017 0.5 0 0.5'
for attempt in 1 2 3; do
  out=$(WIDEON_SESSION_DIR="$dir/session" WIDEON_LUA_DIR=$(dirname "$script") WIDEON_PROGRAM_VALUES="$values" \
    timeout 120 ardour7-lua "$script" 2>&1 || true)
  case $out in *"values "*) break ;; esac
  rm -rf "$dir/session" && mkdir -p "$dir/session"
done
echo "$out"
uid=5671376B575643332A951A340E41DA4D
for line in 'name wideon (Optimized)' 'maker Tessel studio' \
  "preset Init VST3-P:$uid:0000" "preset L+R VST3-P:$uid:0001" \
  "preset L-R VST3-P:$uid:0002" "preset LR Swap VST3-P:$uid:0003" \
  'loaded true' "values $values"; do
  printf '%s\n' "$out" | grep -qxF "$line" || { echo "Ardour printed no line: $line" >&2; exit 1; }
done
