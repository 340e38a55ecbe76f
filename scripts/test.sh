#!/usr/bin/env bash
# Set-up and the whole test suite: installs what is missing, builds, runs
# every test; then the suite again under AddressSanitizer with
# UndefinedBehaviorSanitizer, and the concurrency tests under ThreadSanitizer.
# The stages pick tests by their CTest labels (docs/architecture.md lists them):
#   xvfb        needs the session's X display: run again under xvfb-run
#   wine        runs under Wine (the Windows build's tests)
#   valgrind    runs under valgrind, which cannot run a sanitized program
#   no_asan     left out of the AddressSanitizer run (each says why)
#   sanitizers  the ThreadSanitizer run's tests
#   arm64       the suites scripts/arm64-tests.sh runs under qemu-user
#   slow        takes over about 20 seconds
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# The house format first: it takes seconds and needs no build.
scripts/check-format.sh
jobs=$(nproc)

scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"
# The validator's editor checks use the session's display, which a test
# machine lacks; they skip above and run here on one of their own.
xvfb-run -a ctest --test-dir build --output-on-failure -L xvfb

# The Windows DLL cross-built (build-windows/) and its tests under Wine, in a
# Wine prefix of their own; its render is compared with build/'s module.
scripts/wine-tests.sh -j"$jobs"

# The ARM64 build (build-arm64/) and its arm64 .deb; the unit, kernel, module
# and LV2 DSP suites under qemu-user.
scripts/arm64-tests.sh -j"$jobs"

# A sanitizer build of its own: the plug-in module, the tests and the host tool.
sanitized_build() {
  local dir=$1 flags=$2
  BUILD_DIR=$dir scripts/build.sh -DWIDEON_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags -g -fno-omit-frame-pointer" -DCMAKE_C_FLAGS="$flags -g" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
}

sanitized_build build-asan "-fsanitize=address,undefined -fno-sanitize-recover=undefined"
# valgrind cannot run sanitized programs; and the tests labelled no_asan:
# the allocator-counting tests replace what the sanitizer replaces, other
# hosts cannot load a sanitized module, the fuzzer builds a sanitizer tree
# of its own, and the sanitizer keeps freed memory resident (its
# quarantine), which the reload tests would count as growth.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'valgrind|no_asan'

# Only the executables of the tests labelled sanitizers (each holds those
# alone), so a 2-core machine spends no time building the rest: one labelled
# so that is missing here would be left out unseen.
TARGETS="stereo_kernel_tests program_name_tests editor_concurrency_tests plugin_concurrency_tests clap_concurrency_tests clap_editor_tests" \
  sanitized_build build-tsan "-fsanitize=thread"
# The kernel's tests too: the calls this sanitizer adds to every memory access
# must leave the values its assembly loop takes and hands back alone. On a
# display of its own: the CLAP editor is dragged while its audio runs.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  xvfb-run -a ctest --test-dir build-tsan --output-on-failure -L sanitizers

