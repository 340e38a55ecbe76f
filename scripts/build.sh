#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): build/wideon.so,
# build/vsthost, the tests and the benchmarks, unless the arguments (given to
# cmake) switch some off. TARGETS="wideon vsthost" builds those alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWIDEON_BUILD_TESTS=ON -DWIDEON_BUILD_BENCH=ON "$@" >/dev/null
cmake --build "$build_dir" ${TARGETS:+--target $TARGETS}
