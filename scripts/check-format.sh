#!/usr/bin/env bash
# Fails when a tracked C++ file is not in the layout of .clang-format.
# Checks only; run `clang-format -i FILE` to mend a file it names.
set -uo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror $files 2>/dev/null; then
  echo "Not in the .clang-format layout:"
  for f in $files; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "  $f"
  done
  exit 1
fi
echo "format: every C++ file is in the .clang-format layout"
