#!/usr/bin/env bash
# A package script run as a user or a distribution runs it, on a second copy
# of the sources in a folder of another name and depth, in another time
# zone, later than BUILD_DIR was built: it must finish, make the package
# CPack makes from BUILD_DIR, byte for byte (so it built all that ships, and
# the build is reproducible), and give the same bytes for every FILE,
# relative to either build folder.
# Usage: package_script_test.sh BUILD_DIR [--link DIR] SCRIPT COPY_BUILD FILE...
#   SCRIPT: scripts/package.sh, scripts/package-arm64.sh or
#   scripts/package-windows.sh; COPY_BUILD: the folder of the copy it builds
#   in and leaves its package in; DIR: a folder of BUILD_DIR the copy's
#   COPY_BUILD gets as hard links before the script runs (what the script
#   would otherwise fetch again, as the arm64 sysroot).
set -euo pipefail
build=$(cd "$1" && pwd)
shift
link=""
if [ "$1" = --link ]; then
  link=$2
  shift 2
fi
script=$1 copy_build=$2
shift 2
source "$(dirname "$0")/installed_files.sh"
sources=$(cd "$(dirname "$0")/../../.." && pwd)
# The package made from BUILD_DIR is made with the usual umask (archive
# members carry the mode); the script is run by a user whose umask lets no
# one else read, so it must set the usual one itself.
umask 022
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The tree as a clone has it, with what is not committed yet: every file git
# tracks or would, none it ignores (the build folders); copied as that user
# would have cloned it.
copy=$tmp/elsewhere/wideon-second-copy
mkdir -p "$copy"
umask 077
if git -C "$sources" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$sources" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp --parents -t "$copy")
else
  tar -C "$sources" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -
fi

if [ -n "$link" ]; then
  mkdir -p "$copy/$copy_build"
  cp -al "$build/$link" "$copy/$copy_build/$link" 2>/dev/null || cp -a "$build/$link" "$copy/$copy_build/$link"
fi

start=$SECONDS
# In another time zone (spelt out: no zone files needed), as builders far
# apart would be.
if ! TZ=XYZ-9 "$copy/$script" >"$tmp/log" 2>&1; then
  tail -n 40 "$tmp/log" >&2
  fail "$script failed"
  finish
fi
umask 022
echo "$script ran in $((SECONDS - start)) s"

# What CPack makes from BUILD_DIR, against what the script left.
if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/first" >"$tmp/log" 2>&1; then
  cat "$tmp/log" >&2
  fail "cpack failed on $build"
  finish
fi
packages=0
for package in "$tmp"/first/*.deb "$tmp"/first/*.zip; do
  [ -f "$package" ] || continue
  packages=$((packages + 1))
  name=$(basename "$package")
  made=$copy/$copy_build/$name
  if [ ! -f "$made" ]; then
    fail "$script made no $copy_build/$name"
  elif ! cmp -s "$package" "$made"; then
    fail "$name differs: $(cmp "$package" "$made" 2>&1 || true)"
  fi
done
[ "$packages" -gt 0 ] || fail "cpack made no package from $build"

for file in "$@"; do
  if [ ! -f "$build/$file" ] || [ ! -f "$copy/$copy_build/$file" ]; then
    fail "$file is missing from a build"
  elif ! cmp -s "$build/$file" "$copy/$copy_build/$file"; then
    fail "$file differs: $(cmp "$build/$file" "$copy/$copy_build/$file" 2>&1 || true)"
  fi
done
echo "compared $packages package(s) and $# files"
finish
