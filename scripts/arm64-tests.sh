#!/usr/bin/env bash
# Cross-builds the ARM64 Linux modules (VST 2.4, VST3, CLAP, LV2), vsthost and
# the arm64 .deb (cmake --preset linux-arm64, into build-arm64/, against
# Debian's arm64 libraries unpacked into build-arm64/sysroot), then runs the
# unit, kernel, module and LV2 DSP suites as arm64 programs under qemu-user,
# reads the package's hardening back, and builds the package again in a copy
# of the sources elsewhere (scripts/package-arm64.sh, reusing the sysroot):
# the same bytes.
#   scripts/arm64-tests.sh [-jN]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:--j$(nproc)}
scripts/install-deps.sh arm64
cmake --preset linux-arm64 -DWIDEON_BUILD_TESTS=ON >/dev/null
# The programs the package holds and the suites run here, nothing else.
cmake --build build-arm64 "$jobs" --target wideon vsthost wideon_lv2_dsp wideon_lv2_ui wideon_lv2_ttl wideon_clap wideon_vst3 wideon_vst3_module_info wideon_changelog vsthost_manual arm64_depends \
  engine_tests stereo_kernel_tests wideon_instance_tests editor_tests editor_concurrency_tests gui_tests plugin_tests \
  plugin_concurrency_tests lv2_tests
(cd build-arm64 && cpack --config CPackConfig.cmake -B . >/dev/null)
dpkg-deb -f build-arm64/wideon_*_arm64.deb Architecture | grep -qx arm64
# Its programs and modules hardened as Debian builds them; and reproducible:
# the package and every file it holds, built again elsewhere.
ctest --test-dir build-arm64 --output-on-failure -R '^(DebHardening|PackageScriptArm64)$'
# The suites that load the module or the engine in their own process (the
# label arm64; the executables built above); the kernel's name every path
# they ran.
ctest --test-dir build-arm64 --output-on-failure "$jobs" -L arm64

# vsthost as an arm64 program, started through the emulator by name (no
# binfmt handler is registered): its render equals the x86-64 build's, bit for
# bit, where build/ has one.
if [ -x build/vsthost ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  sox -n -r 48000 -c 2 -b 32 -e floating-point "$work/in.wav" synth 2 whitenoise vol 0.7
  sysroot=build-arm64/sysroot
  options=(--set 0=0.3 --set 3=0.7 --set 4=0.2 --block 509)
  build/vsthost render build/wideon.so "$work/in.wav" "$work/x86.wav" "${options[@]}" >/dev/null
  qemu-aarch64 -L /usr/aarch64-linux-gnu \
    -E "LD_LIBRARY_PATH=$sysroot/usr/lib/aarch64-linux-gnu:$sysroot/lib/aarch64-linux-gnu" \
    build-arm64/vsthost render build-arm64/wideon.so "$work/in.wav" "$work/arm64.wav" "${options[@]}" >/dev/null
  cmp "$work/x86.wav" "$work/arm64.wav"
  echo "arm64-tests: the arm64 vsthost and module render the x86-64 build's bits"
fi
