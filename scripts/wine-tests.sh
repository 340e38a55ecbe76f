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
# Boots the prefix; a crash must end the program, not wait on a debugger dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
ctest --test-dir build-windows --output-on-failure -j"$(nproc)" "$@"
