#!/usr/bin/env bash
# Fuzzes one module for SECONDS (60 unless given): FUZZER is plugin_fuzzer
# (the VST 2.4 module, the default), clap_fuzzer or vst3_fuzzer. Builds the
# modules' libraries and the fuzzer with clang, the sanitizers and coverage
# into build-fuzz/ (or $FUZZ_BUILD_DIR), then runs it on the corpus kept
# there, which starts from the small seeds in fuzz/seeds/FUZZER/ where
# there are any. A run that takes over 10 s is a hang, and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
fuzzer=${2:-plugin_fuzzer}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -g"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWIDEON_BUILD_HOST=OFF -DWIDEON_BUILD_BENCH=OFF -DWIDEON_BUILD_TESTS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --target "$fuzzer"

corpus="$build_dir/corpus/$fuzzer"
mkdir -p "$corpus"
seeds=()
[ -d "fuzz/seeds/$fuzzer" ] && seeds=("fuzz/seeds/$fuzzer")
# Findings go next to the corpus, not into the working directory.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  "$build_dir/$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build_dir/$fuzzer-" "$corpus" "${seeds[@]}"
