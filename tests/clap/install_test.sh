#!/usr/bin/env bash
# cmake --install puts the CLAP plug-in where Linux hosts look,
# PREFIX/lib/clap/wideon.clap, stripped, still exporting its entry alone.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --component clap --prefix "$tmp/prefix" >"$tmp/log" 2>&1 || { cat "$tmp/log"; exit 1; }
installed=$tmp/prefix/lib/clap/wideon.clap
[ -f "$installed" ] || { echo "no $installed"; find "$tmp/prefix"; exit 1; }
if readelf -S --wide "$installed" | grep -qE '\.symtab|\.debug_info'; then
  echo "$installed is not stripped"; exit 1
fi
"$(dirname "$0")/exports.sh" "$installed"
others=$(find "$tmp/prefix" -type f ! -path "$installed")
[ -z "$others" ] || { echo "the clap component installs more: $others"; exit 1; }
