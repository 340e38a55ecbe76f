#!/usr/bin/env bash
# Debian's package checker on the .deb as CPack makes it from the build
# tree: not one error and not one warning (informational notes pass).
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/installed_files.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

make_deb "$build" "$tmp"
deb=$(ls "$tmp"/*.deb)
# Exit status 2 means tags at lintian's own fail-on level (errors), 1 that
# lintian itself failed; the tags are judged here.
status=0
lintian --no-cfg --display-info "$deb" >"$tmp/tags" 2>"$tmp/err" || status=$?
cat "$tmp/tags"
grep -v '^running with root privileges' "$tmp/err" >&2 || true
[ "$status" -eq 0 ] || [ "$status" -eq 2 ] || fail "lintian failed (status $status)"
while IFS= read -r line; do
  fail "lintian: $line"
done < <(grep -E '^[EW]: |^I: .*: hardening-' "$tmp/tags" || true)
finish
