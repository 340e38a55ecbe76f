#!/usr/bin/env bash
# The Debian package as users get it: CPack makes wideon_VERSION_ARCH.deb
# from the build tree; its control data names it and declares the libraries
# it links; it holds the plug-in in /usr/lib/vst and vsthost in /usr/bin,
# owned by root and stripped, and every other file the tree installs, the
# copyright holding LICENSE's terms; its description and its changelog's
# newest entry name every format it installs; unpacked into a throwaway root
# (dpkg -x, so the machine's package database is never touched), the
# installed vsthost reads the installed plug-in.
# Usage: deb_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
source "$(dirname "$0")/installed_files.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

arch=$(dpkg --print-architecture)
deb=$tmp/wideon_${version}_${arch}.deb
make_deb "$build" "$tmp"
if [ ! -f "$deb" ]; then
  fail "no $(basename "$deb"); cpack made: $(cd "$tmp" && ls -- *.deb 2>/dev/null)"
  finish
fi

# field: expected value
fields=(
  "Package|wideon"
  "Version|$version"
  "Architecture|$arch"
  "Section|sound"
  "Maintainer|Tessel studio <wideon@tessel.invalid>"
)
for entry in "${fields[@]}"; do
  name=${entry%%|*} want=${entry#*|}
  got=$(dpkg-deb -f "$deb" "$name")
  [ "$got" = "$want" ] || fail "control $name is '$got', not '$want'"
done
for name in Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$name")" ] || fail "control $name is empty"
done

# Derived from the linked libraries, not typed: each must be there.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ +//; s/ .*//')
for package in libc6 libstdc++6 libcairo2 libx11-6 libpng16-16 libsndfile1 fonts-liberation2; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

# The archive's own listing: paths and owners as dpkg will install them.
listing=$(dpkg-deb -c "$deb")
for path in ./usr/lib/vst/wideon.so ./usr/bin/vsthost; do
  grep -qE " $path$" <<<"$listing" || fail "the package has no $path"
done
outside=$(awk '{print $6}' <<<"$listing" | grep -vE '^\./(usr/?.*)?$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[ "$owners" = "root/root" ] || fail "owners are not all root/root: $owners"

dpkg -x "$deb" "$tmp/root"
expect_layout "$tmp/root/usr"
# Whatever the tree installs is in the package, whichever component it is.
cmake --install "$build" --prefix "$tmp/installed" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "cmake --install failed"; }
unpacked=$(cd "$tmp/root/usr" && find . ! -type d | sort)
installed=$(cd "$tmp/installed" && find . ! -type d | sort)
[ "$unpacked" = "$installed" ] || fail "the package holds $(echo $unpacked), cmake --install gives $(echo $installed)"
# The copyright's licence paragraph is LICENSE's terms (indented one space,
# an empty line as " ."), under its copyright line.
copyright=$tmp/root/usr/share/doc/wideon/copyright
license=$(dirname "$0")/../../../LICENSE
holder=$(sed -n 's/^Copyright (c) //p' "$license")
grep -qxF "Copyright: $holder" "$copyright" || fail "the copyright file does not say \"Copyright: $holder\""
terms=$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')
want=$(sed '1,/^Copyright (c) /d' "$license" | sed '1{/^$/d}')
[ "$terms" = "$want" ] || fail "the copyright file's Expat terms are not LICENSE's"
# What the package says it holds, against what it holds: every plug-in
# format it installs (known by the folder hosts search for it) and vsthost
# are named in the description and in the changelog's newest entry, and no
# text says a format lacks the editor, which each of them has.
formats=()
while IFS= read -r path; do
  case $path in
    usr/lib/vst) formats+=("VST 2.4") ;;
    usr/lib/vst3) formats+=("VST3") ;;
    usr/lib/clap) formats+=("CLAP") ;;
    usr/lib/lv2) formats+=("LV2") ;;
    *) fail "the package installs into $path, a folder this test knows no format for" ;;
  esac
done < <(cd "$tmp/root" && find usr/lib -mindepth 1 -maxdepth 1 | sort)
[ -x "$tmp/root/usr/bin/vsthost" ] && formats+=("vsthost")
[ "${#formats[@]}" -ge 5 ] || fail "the package installs only: ${formats[*]}"
# Words on one line each way, the control file's line breaks and its empty
# lines (" .") gone.
flatten() { sed 's/^ \.$//' | tr '\n' ' ' | tr -s ' '; }
declare -A texts
texts[description]=$(dpkg-deb -f "$deb" Description | flatten)
texts["changelog's newest entry"]=$(zcat "$tmp/root/usr/share/doc/wideon/changelog.gz" | sed -n '2,/^ -- /p' | flatten)
for name in "${!texts[@]}"; do
  text=${texts[$name]}
  for format in "${formats[@]}"; do
    grep -qF "$format" <<<"$text" || fail "the $name does not name $format: $text"
  done
  ! grep -qiE 'without (the |an )?editor' <<<"$text" || fail "the $name says a format has no editor: $text"
done
expect_stripped "$tmp/root"
expect_info_runs "$tmp/root/usr/bin/vsthost" "$tmp/root/usr/lib/vst/wideon.so"
finish
