#!/bin/sh
# Installs the vst3 component of the build into a fresh prefix and checks the
# bundle lands whole under PREFIX/lib/vst3.
set -eu
build=$1
arch=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --component vst3 >/dev/null
bundle=$prefix/lib/vst3/Wideon.vst3
found=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
want="./lib/vst3/Wideon.vst3/Contents/Resources/moduleinfo.json ./lib/vst3/Wideon.vst3/Contents/$arch-linux/Wideon.so "
if [ "$found" != "$want" ]; then
  echo "installed: $found"
  echo "wanted:    $want"
  exit 1
fi
cmp "$bundle/Contents/Resources/moduleinfo.json" "$build/Wideon.vst3/Contents/Resources/moduleinfo.json"
nm -D --defined-only "$bundle/Contents/$arch-linux/Wideon.so" | grep -q ' GetPluginFactory$'
