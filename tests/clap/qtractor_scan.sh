#!/bin/sh
# Debian's qtractor scans the module out of process as it does for its
# plug-in list: one CLAP plug-in, 2:2 audio, no MIDI, 6 parameters, an
# editor (clap.gui) and state.
set -eu
scanner=$1
module=$2
out=$(echo "CLAP:$module" | env -u DISPLAY QT_QPA_PLATFORM=offscreen timeout 60 "$scanner" 2>/dev/null)
echo "$out"
lines=$(printf '%s\n' "$out" | grep -c '^CLAP|' || true)
[ "$lines" -eq 1 ] || { echo "expected one plug-in line, got $lines"; exit 1; }
# The trailing id changes from run to run.
line=$(printf '%s\n' "$out" | grep '^CLAP|' | sed 's/|0x[0-9a-fA-F]*$//')
expected="CLAP|wideon (Optimized)|2:2|0:0|6:0|GUI,EXT,RT|$module|0"
[ "$line" = "$expected" ] || { echo "expected: $expected"; exit 1; }
