#!/usr/bin/env bash
# Set-up and the Debian package: installs what is missing, builds the
# plug-in and vsthost, and packs build/wideon_VERSION_ARCH.deb (the plug-in
# in /usr/lib/vst, vsthost in /usr/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
# The archive members' modes follow the umask: the usual one, so that the
# package is the same bytes whoever builds it.
umask 022
scripts/install-deps.sh package
scripts/build.sh -DWIDEON_BUILD_TESTS=OFF -DWIDEON_BUILD_BENCH=OFF
cpack --config build/CPackConfig.cmake -B build
