#!/usr/bin/env bash
# Every program and module in the Debian package as CPack makes it from the
# build tree carries Debian's hardening: bound at load (BIND_NOW) with its
# relocation tables read-only after (GNU_RELRO), a stack protector
# (__stack_chk_fail imported), the C library's checked functions wherever it
# calls one that has a checked variant (as lintian judges it: some __*_chk
# import beside the unchecked ones), and each program position-independent.
# Read with readelf, so the arm64 package is judged on this machine too.
# Usage: hardening_test.sh BUILD_DIR READELF LIBC
#   LIBC: the target's libc.so.6, whose __*_chk functions say which calls
#   have a checked variant.
set -euo pipefail
build=$1 readelf=$2 libc=$3
source "$(dirname "$0")/installed_files.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

make_deb "$build" "$tmp"
dpkg -x "$(ls "$tmp"/*.deb)" "$tmp/root"

# The functions with checked variants (snprintf for __snprintf_chk, and so
# on), but for the memory copies and fills, which the compiler checks only
# where it knows the size and otherwise rightly leaves unchecked (lintian
# leaves them out for that reason too).
checked=$("$readelf" --dyn-syms -W "$libc" | awk '$7 != "UND" {print $8}' | sed -nE 's/^__(.+)_chk(@.*)?$/\1/p' |
  grep -vxE 'w?mem(cpy|move|set)' | sort -u)
[ -n "$checked" ] || fail "$libc names no __*_chk functions"

elf_files=0
while IFS= read -r -d '' file; do
  "$readelf" -h "$file" >/dev/null 2>&1 || continue # not ELF
  elf_files=$((elf_files + 1))
  name=${file#"$tmp/root/"}
  dynamic=$("$readelf" -dW "$file")
  segments=$("$readelf" -lW "$file")
  imports=$("$readelf" --dyn-syms -W "$file" | awk '$7 == "UND" {print $8}' | sed 's/@.*//' | sort -u)
  grep -qE 'BIND_NOW|Flags:.* NOW' <<<"$dynamic" || fail "$name is not bound at load (no BIND_NOW)"
  grep -qE '^ *GNU_RELRO ' <<<"$segments" || fail "$name has no read-only relocations (no GNU_RELRO)"
  grep -qx '__stack_chk_fail' <<<"$imports" || fail "$name has no stack protector (no __stack_chk_fail)"
  unchecked=$(comm -12 <(echo "$checked") <(echo "$imports") | paste -sd ' ')
  if [ -n "$unchecked" ] && ! grep -qE '^__.+_chk$' <<<"$(grep -v '^__stack_chk_fail$' <<<"$imports")"; then
    fail "$name calls $unchecked and none of the checked variants (not fortified)"
  fi
  if grep -q 'Requesting program interpreter' <<<"$segments"; then
    grep -qE 'Flags:.* PIE' <<<"$dynamic" || fail "$name is a program but not position-independent"
  fi
done < <(find "$tmp/root" -type f -print0)
[ "$elf_files" -ge 6 ] || fail "the package holds only $elf_files ELF files"
echo "checked $elf_files ELF files"
finish
