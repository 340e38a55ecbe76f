#!/usr/bin/env bash
# Builds the Windows DLL and its tests (cmake --preset windows, into
# build-windows/) and runs them under Wine in a Wine prefix of their own, in a
# temporary folder that is deleted afterwards (a prefix takes about 700 MB).
# The render comparison also needs the Linux build in build/ (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows -DWIDEON_BUILD_TESTS=ON >/dev/null
cmake --build build-windows

prefix=$(mktemp -d "${TMPDIR:-/tmp}/wideon-wine.XXXXXX")
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
# Boots the prefix, in one Wine process: a crash must end the program, not
# wait on a debugger dialog; and Wine has no Arial, which GDI+ does not
# replace by itself (the editor's font).
cat >"$prefix/settings.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
REG
wine regedit /S "$prefix/settings.reg"
ctest --test-dir build-windows --output-on-failure -j"$(nproc)" "$@"
