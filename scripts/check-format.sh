#!/usr/bin/env bash
# Fails, listing the files, when a tracked C or C++ file differs from what
# clang-format makes of it under .clang-format. Nothing is rewritten.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
status=0
while IFS= read -r -d '' file; do
  if ! "$clang_format" --style=file --dry-run --Werror "$file" 2>/dev/null; then
    echo "not formatted: $file (clang-format -i $file)"
    status=1
  fi
done < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
exit $status
