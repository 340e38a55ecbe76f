#!/usr/bin/env bash
# Fuzzes the plug-in for SECONDS (60 unless given): builds the plug-in's
# libraries and the fuzzer with clang, the sanitizers and coverage into
# build-fuzz/ (or $FUZZ_BUILD_DIR), then runs it on the corpus kept there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -g"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWIDEON_BUILD_HOST=OFF -DWIDEON_BUILD_BENCH=OFF -DWIDEON_BUILD_TESTS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --target plugin_fuzzer

corpus="$build_dir/corpus"
mkdir -p "$corpus"
# Findings go next to the corpus, not into the working directory.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  "$build_dir/plugin_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build_dir/" "$corpus"
