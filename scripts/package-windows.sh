#!/usr/bin/env bash
# Cross-builds the Windows DLL, the CLAP module and the VST3 bundle (cmake
# --preset windows) and zips them with their installation text:
# build-windows/wideon-VERSION-win64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
# The zip's members' modes follow the umask: the usual one, so that the zip
# is the same bytes whoever builds it.
umask 022
scripts/install-deps.sh windows
cmake --preset windows -DWIDEON_BUILD_TESTS=OFF >/dev/null
cmake --build build-windows --target wideon wideon_clap wideon_vst3 wideon_vst3_module_info
cpack --config build-windows/CPackConfig.cmake -B build-windows | grep -F '.zip generated'
