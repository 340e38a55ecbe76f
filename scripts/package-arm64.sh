#!/usr/bin/env bash
# Cross-builds the ARM64 plug-ins and vsthost (cmake --preset linux-arm64,
# into build-arm64/, against Debian's arm64 libraries that the first
# configure unpacks into build-arm64/sysroot) and packs
# build-arm64/wideon_VERSION_arm64.deb: the VST 2.4 module in /usr/lib/vst,
# the VST3 bundle in /usr/lib/vst3, the CLAP module in /usr/lib/clap, the LV2
# bundle in /usr/lib/lv2 and vsthost in /usr/bin, as the amd64 package.
set -euo pipefail
cd "$(dirname "$0")/.."
# The archive members' modes follow the umask: the usual one, so that the
# package is the same bytes whoever builds it.
umask 022
scripts/install-deps.sh arm64
cmake --preset linux-arm64 -DWIDEON_BUILD_TESTS=OFF -DWIDEON_BUILD_BENCH=OFF >/dev/null
cmake --build build-arm64
(cd build-arm64 && cpack --config CPackConfig.cmake -B .)
