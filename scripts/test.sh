#!/usr/bin/env bash
# Set-up and the whole test suite: installs what is missing, builds, runs
# every test, then runs the concurrency tests again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"

# Races only show under the sanitizer; a build of its own keeps it apart.
BUILD_DIR=build-tsan scripts/build.sh -DWIDEON_BUILD_BENCH=OFF -DWIDEON_BUILD_HOST=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -g" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -R Concurrency
