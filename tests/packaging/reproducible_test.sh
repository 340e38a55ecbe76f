#!/usr/bin/env bash
# Builds as a distribution checks them: a second copy of the sources, in a
# folder of another name and depth, configured like BUILD_DIR (tests and
# benchmarks off: only what ships) and built later, must give the same bytes
# for every FILE (relative to either build folder) and for every package
# CPack makes from either.
# Usage: reproducible_test.sh BUILD_DIR COPY_BUILD FILE... -- CONFIGURE_ARGS...
#   COPY_BUILD is the copy's build folder (relative to the copy) that
#   `cmake CONFIGURE_ARGS`, run in the copy, makes.
set -euo pipefail
build=$(cd "$1" && pwd) copy_build=$2
shift 2
files=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  files+=("$1")
  shift
done
[ $# -gt 0 ] && shift # --
source "$(dirname "$0")/installed_files.sh"
sources=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The tree as a clone has it, with what is not committed yet: every file git
# tracks or would, none it ignores (the build folders).
copy=$tmp/elsewhere/wideon-second-copy
mkdir -p "$copy"
if git -C "$sources" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$sources" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp --parents -t "$copy")
else
  tar -C "$sources" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -
fi

start=$SECONDS
if ! (cd "$copy" && cmake "$@" -DWIDEON_BUILD_TESTS=OFF -DWIDEON_BUILD_BENCH=OFF >"$tmp/log" 2>&1 &&
  cmake --build "$copy_build" >>"$tmp/log" 2>&1); then
  tail -n 40 "$tmp/log" >&2
  fail "the second copy did not build"
  finish
fi
echo "the second copy built in $((SECONDS - start)) s"

for file in "${files[@]}"; do
  if [ ! -f "$build/$file" ] || [ ! -f "$copy/$copy_build/$file" ]; then
    fail "$file is missing from a build"
  elif ! cmp -s "$build/$file" "$copy/$copy_build/$file"; then
    fail "$file differs: $(cmp "$build/$file" "$copy/$copy_build/$file" 2>&1 || true)"
  fi
done

packages=0
for side in first second; do
  config=$build/CPackConfig.cmake
  [ "$side" = second ] && config=$copy/$copy_build/CPackConfig.cmake
  if ! cpack --config "$config" -B "$tmp/$side" >"$tmp/log" 2>&1; then
    cat "$tmp/log" >&2
    fail "cpack failed for the $side build"
    finish
  fi
done
for package in "$tmp"/first/*.deb "$tmp"/first/*.zip; do
  [ -f "$package" ] || continue
  packages=$((packages + 1))
  name=$(basename "$package")
  cmp -s "$package" "$tmp/second/$name" || fail "$name differs: $(cmp "$package" "$tmp/second/$name" 2>&1 || true)"
done
[ "$packages" -gt 0 ] || fail "cpack made no package"
echo "compared ${#files[@]} files and $packages packages"
finish
