#!/usr/bin/env bash
# Builds generate_images and rewrites the committed PNG files in this folder
# with its output. Uses the build folder build/ (or $BUILD_DIR), configuring
# it first if needed.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" --target generate_images
"$build_dir/resources/generate_images" resources
echo "regenerate: wrote resources/background.png, slider_track.png, slider_handle.png and their _2x, _3x drawings"
