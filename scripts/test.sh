#!/usr/bin/env bash
# Builds everything for Linux (plain and with sanitizers) and for Windows
# x64, and runs every test: natively, and the Windows build under Wine.
# Every stage runs; the script fails when any of them failed.
#
#   bash scripts/test.sh            everything, as CI runs it
#   bash scripts/test.sh --quick    the Linux build and its tests only
set -uo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1
presets=(linux linux-asan windows)
((quick)) && presets=(linux)
bash scripts/install-deps.sh || exit 1
((quick)) || source scripts/wine-env.sh

jobs=$(nproc)
failed=()
mkdir -p build/logs

# Each stage says when it starts, where its output goes, and how long it
# took, so that a run of many minutes is never silent.
stage_start() {  # name log
  stage=$1
  stage_began=$SECONDS
  echo "=== $1 ($(date +%H:%M:%S), log: $2)"
}
stage_end() {  # status
  local took=$((SECONDS - stage_began))
  if [ "$1" -eq 0 ]; then
    echo "--- $stage: passed in $((took / 60)) min $((took % 60)) s"
  else
    echo "--- $stage: FAILED in $((took / 60)) min $((took % 60)) s"
    failed+=("$stage")
  fi
}

if ((!quick)); then
  stage_start "format" build/logs/format.log
  bash scripts/check-format.sh 2>&1 | tee build/logs/format.log
  stage_end "${PIPESTATUS[0]}"
fi
for preset in "${presets[@]}"; do
  stage_start "$preset build" "build/logs/$preset-build.log"
  { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs"; } \
    > "build/logs/$preset-build.log" 2>&1
  status=$?
  ((status == 0)) || tail -n 60 "build/logs/$preset-build.log"
  stage_end "$status"
  ((status == 0)) || continue
  stage_start "$preset tests" "build/logs/$preset-test.log"
  ctest --preset "$preset" -j "$jobs" 2>&1 | tee "build/logs/$preset-test.log"
  stage_end "${PIPESTATUS[0]}"
done

# ---- fuzzing: every fuzz target for 30 seconds; any finding fails the run.
if ((!quick)); then
  stage_start "fuzz, 30 s per target" build/logs/fuzz.log
  bash scripts/fuzz.sh 30 2>&1 | tee build/logs/fuzz.log
  stage_end "${PIPESTATUS[0]}"
fi

echo
passed_total=0
failed_total=0
for preset in "${presets[@]}"; do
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
