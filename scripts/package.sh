#!/usr/bin/env bash
# Set-up and the Debian package: installs what is missing, builds the
# plug-ins and vsthost, and packs build/wideon_VERSION_ARCH.deb: the VST 2.4
# module in /usr/lib/vst, the VST3 bundle in /usr/lib/vst3, the CLAP module in
# /usr/lib/clap, the LV2 bundle in /usr/lib/lv2 and vsthost in /usr/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
# The archive members' modes follow the umask: the usual one, so that the
# package is the same bytes whoever builds it.
umask 022
scripts/install-deps.sh package
scripts/build.sh -DWIDEON_BUILD_TESTS=OFF -DWIDEON_BUILD_BENCH=OFF
cpack --config build/CPackConfig.cmake -B build
