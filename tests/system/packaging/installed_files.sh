# Checks shared by the install and package tests; sourced, not run.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Every installed program and module carries neither a symbol table nor
# debug information: what users get is about a quarter of the build tree's file.
expect_stripped() {
  local root=$1 file sections
  while IFS= read -r -d '' file; do
    sections=$(readelf -S --wide "$file" 2>/dev/null) || continue # not ELF
    grep -qE '\.symtab|\.debug_info' <<<"$sections" && fail "${file#"$root"/} is not stripped"
  done < <(find "$root" -type f -print0)
  return 0
}

# The installed host tool reads the installed plug-in's record.
expect_info_runs() {
  local vsthost=$1 plugin=$2 out
  [ -x "$vsthost" ] && [ -f "$plugin" ] || return 0 # missing: the layout check says so
  if ! out=$("$vsthost" info "$plugin" 2>&1); then
    fail "$vsthost info $plugin failed: $out"
    return
  fi
  grep -q '^magic: *VstP' <<<"$out" || fail "$vsthost info $plugin printed no VstP record: $out"
}

# Every file the plug-in needs is in place with the licence, the changelog
# and the manual page, and nothing lies loose in the prefix itself, where no
# host looks.
expect_layout() {
  local root=$1 loose
  [ -f "$root/lib/vst/wideon.so" ] || fail "no $root/lib/vst/wideon.so"
  [ -x "$root/bin/vsthost" ] || fail "no $root/bin/vsthost"
  local file
  for file in manifest.ttl wideon.ttl presets.ttl wideon_dsp.so wideon_ui.so; do
    [ -f "$root/lib/lv2/wideon.lv2/$file" ] || fail "no $root/lib/lv2/wideon.lv2/$file"
  done
  for file in doc/wideon/copyright doc/wideon/changelog.gz man/man1/vsthost.1.gz; do
    [ -f "$root/share/$file" ] || fail "no $root/share/$file"
  done
  loose=$(find "$root" -mindepth 1 -maxdepth 1 -type f)
  [ -z "$loose" ] && return 0
  fail "files directly in $root: $loose"
}

# The Debian package CPack makes from the build tree BUILD, into the folder
# OUT; a cpack that fails ends the test there, its log shown.
make_deb() {
  local build=$1 out=$2
  if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/log" 2>&1; then
    cat "$out/log" >&2
    fail "cpack failed"
    finish
  fi
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failed" >&2
    exit 1
  fi
  echo "all passed"
}
