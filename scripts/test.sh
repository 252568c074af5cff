#!/usr/bin/env bash
# Builds everything for Linux (plain and with sanitizers) and for Windows
# x64, and runs every test: natively, and the Windows build under Wine.
# Every stage runs; the script fails when any of them failed.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1
source scripts/wine-env.sh

jobs=$(nproc)
failed=()
mkdir -p build/logs
echo "=== format"
bash scripts/check-format.sh || failed+=("format")
for preset in linux linux-asan windows; do
  echo "=== $preset: build"
  if ! { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs"; } \
      > "build/logs/$preset-build.log" 2>&1; then
    tail -n 60 "build/logs/$preset-build.log"
    failed+=("$preset (build)")
    continue
  fi
  echo "=== $preset: test"
  ctest --preset "$preset" -j "$jobs" 2>&1 | tee "build/logs/$preset-test.log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || failed+=("$preset (tests)")
done

# ---- fuzzing: every fuzz target for 30 seconds; any finding fails the run.
echo "=== fuzz: 30 s per target"
bash scripts/fuzz.sh 30 2>&1 | tee build/logs/fuzz.log
[ "${PIPESTATUS[0]}" -eq 0 ] || failed+=("fuzz")

echo
passed_total=0
failed_total=0
for preset in linux linux-asan windows; do
  # CTest closes with "N% tests passed, F tests failed out of T".
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of' "build/logs/$preset-test.log" 2>/dev/null | tail -n 1)
  total=$(sed -nE 's/.*out of ([0-9]+).*/\1/p' <<<"$summary")
  bad=$(sed -nE 's/.*passed, ([0-9]+) tests? failed.*/\1/p' <<<"$summary")
  total=${total:-0}
  bad=${bad:-0}
  echo "$preset: $((total - bad)) passed, $bad failed"
  passed_total=$((passed_total + total - bad))
  failed_total=$((failed_total + bad))
done
echo "$passed_total passed, $failed_total failed"
if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
