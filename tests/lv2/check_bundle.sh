#!/usr/bin/env bash
# Checks of the built bundle with Debian's LV2 tools and binutils.
#   check_bundle.sh validate BUNDLE    lv2_validate finds no error
#   check_bundle.sh lv2info BUNDLE     lilv's view of the plug-in
#   check_bundle.sh libraries BUNDLE   each library exports its descriptor alone;
#                                      the DSP needs no X11, cairo or libpng
set -euo pipefail
mode=$1 bundle=$2

case $mode in
validate)
  out=$(cd "$bundle" && lv2_validate manifest.ttl wideon.ttl presets.ttl 2>&1)
  echo "$out" | grep -v '^Skipping'
  echo "$out" | grep -q '^Found 0 errors' ;;
lv2info)
  parent=$(mktemp -d)
  trap 'rm -rf "$parent"' EXIT
  ln -s "$bundle" "$parent/wideon.lv2"
  out=$(LV2_PATH="$parent:/usr/lib/lv2" lv2info urn:tessel-studio:wideon)
  echo "$out"
  expect() { echo "$out" | grep -Eq "$1" || { echo "lv2info shows no line matching: $1" >&2; exit 1; }; }
  expect '^\s+Name:\s+wideon \(Optimized\)$'
  expect '^\s+Class:\s+Spatial Plugin$'
  expect '^\s+Author:\s+Tessel studio$'
  expect 'Class:\s+http://lv2plug.in/ns/extensions/ui#X11UI'
  expect 'Binary:\s+file://.*/wideon.lv2/wideon_ui.so'
  for name in 'Init' 'L\+R' 'L-R' 'LR Swap'; do expect "^\s+$name$"; done
  # Each control in the unit of its value text: factors, degrees, plain.
  field() { echo "$out" | sed -n "s/^\s*$1:\s*//p" | tr '\n' ' '; }
  [ "$(field Minimum)" = "0.000000 0.000000 0.000000 0.000000 45.000000 0.000000 " ] || { echo "minimums: $(field Minimum)" >&2; exit 1; }
  [ "$(field Maximum)" = "1.000000 2.000000 2.000000 1.000000 180.000000 2.000000 " ] || { echo "maximums: $(field Maximum)" >&2; exit 1; }
  [ "$(field Default)" = "0.000000 1.000000 1.000000 0.500000 90.000000 1.000000 " ] || { echo "defaults: $(field Default)" >&2; exit 1; }
  [ "$(echo "$out" | grep -c 'lv2core#AudioPort')" -eq 4 ] || { echo "not four audio ports" >&2; exit 1; } ;;
libraries)
  for pair in wideon_dsp.so:lv2_descriptor wideon_ui.so:lv2ui_descriptor; do
    lib=${pair%%:*} symbol=${pair#*:}
    exported=$(nm -D --defined-only "$bundle/$lib" | awk '{print $3}' | sort -u | tr '\n' ' ')
    echo "$lib exports: $exported"
    [ "$exported" = "$symbol " ] || { echo "$lib exports more than $symbol" >&2; exit 1; }
  done
  needed=$(readelf -d "$bundle/wideon_dsp.so" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')
  echo "wideon_dsp.so needs: $needed"
  if echo "$needed" | grep -Eq 'libX11|libcairo|libpng'; then echo "the DSP library links a GUI library" >&2; exit 1; fi ;;
*)
  echo "usage: check_bundle.sh validate|lv2info|libraries BUNDLE" >&2; exit 2 ;;
esac
