#!/usr/bin/env bash
# cmake --install with the build tree's own prefix (under DESTDIR) and with a
# prefix of the user's choosing: the plug-in lands where Linux hosts look
# (PREFIX/lib/vst), vsthost beside other programs (PREFIX/bin), both stripped
# and working.
# Usage: install_layout_test.sh BUILD_DIR CONFIGURED_PREFIX
set -euo pipefail
build=$1 configured_prefix=$2
source "$(dirname "$0")/installed_files.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# case: how to install; where the files should be
cases=(
  "destdir|$tmp/dest$configured_prefix"
  "prefix|$tmp/prefix"
)
for entry in "${cases[@]}"; do
  how=${entry%%|*} root=${entry#*|}
  echo "== $how: $root"
  if [ "$how" = destdir ]; then
    DESTDIR=$tmp/dest cmake --install "$build" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "$how: install failed"; continue; }
  else
    cmake --install "$build" --prefix "$root" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "$how: install failed"; continue; }
  fi
  expect_layout "$root"
  expect_stripped "$root"
  expect_info_runs "$root/bin/vsthost" "$root/lib/vst/wideon.so"
done
finish
