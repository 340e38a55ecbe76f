#!/usr/bin/env bash
# Builds the Windows DLL and its tests (cmake --preset windows, into
# build-windows/) and runs them under Wine in Wine prefixes of their own, in a
# temporary folder that is deleted afterwards (a prefix takes about 700 MB):
# one with "Arial" mapped to Liberation Sans, for pictures to compare with
# the Linux build's, and a plain one, as a Wine user has it, where only the
# editor's texts are checked.
# The render comparison also needs the Linux build in build/ (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows -DWIDEON_BUILD_TESTS=ON >/dev/null
cmake --build build-windows

prefix=$(mktemp -d "${TMPDIR:-/tmp}/wideon-wine.XXXXXX")
plain=$(mktemp -d "${TMPDIR:-/tmp}/wideon-wine-plain.XXXXXX")
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WIDEON_PLAIN_WINEPREFIX=$plain
xvfb=
cleanup() {
  wineserver -k 2>/dev/null || true
  WINEPREFIX=$plain wineserver -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$prefix" "$plain"
}
trap cleanup EXIT
# One X server for the whole run, there before Wine boots the prefix: Wine
# picks its graphics driver then (without a display, no window can ever be
# made in that prefix), and the editor's tests open real windows.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$prefix/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$prefix/display" ] && break
  sleep 0.1
done
export DISPLAY=:$(head -n1 "$prefix/display")
# Boots the prefixes, both at once, one Wine process each: in both a crash
# must end the program, not wait on a debugger dialog; in the first, "Arial"
# (the editor's font, which Wine lacks) is mapped to its metric twin, as
# INSTALL.txt tells Wine users they may.
cat >"$plain/settings.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
cat "$plain/settings.reg" - >"$prefix/settings.reg" <<'REG'

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
REG
WINEPREFIX=$plain wine regedit /S "$plain/settings.reg" &
booting=$!
wine regedit /S "$prefix/settings.reg"
wait "$booting"
ctest --test-dir build-windows --output-on-failure -j"$(nproc)" "$@"
