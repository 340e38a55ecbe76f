#!/bin/sh
# Ardour 7's stand-alone scanner over the bundle, as the Ardour tests run it
# before Ardour itself: it writes the record Ardour reads under
# $XDG_CACHE_HOME. Ardour takes that record as current only when the module
# is older than it by the clock's whole seconds, and otherwise finds "no
# plugin": right after the module is linked the scan waits for the next
# second, so a test run straight after a build sees what any later run sees.
set -eu
bundle=$1
scanner=/usr/lib/ardour7/ardour-vst3-scanner
module=$(find -L "$bundle/Contents" -type f -name 'Wideon.so' | head -n 1)
[ -n "$module" ] || { echo "the bundle has no module" >&2; exit 1; }
for _ in $(seq 30); do
  [ "$(date +%s)" -gt "$(stat -L -c %Y "$module")" ] && break
  sleep 0.1
done
env -u DISPLAY LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -f "$bundle" >/dev/null
