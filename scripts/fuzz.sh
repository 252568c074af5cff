#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 30) on a
# copy of its seed corpus in fuzz/corpus/. Fails when any target finds a
# crash, a failed check, a leak, a timeout or an out-of-memory.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]    TARGET e.g. slidemod_fuzzer
#
# ORVO_FUZZ_WORKERS (default 2) fuzzing processes per target;
# ORVO_FUZZ_BUILD (default build/fuzz) the build folder. A run's files, the
# grown corpus and any finding, stay in <build>/fuzz-run/<target>/.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
workers=${ORVO_FUZZ_WORKERS:-2}
build=${ORVO_FUZZ_BUILD:-build/fuzz}

bash scripts/install-deps.sh fuzz || exit 1

mkdir -p "$build"
if ! { cmake --preset fuzz -B "$build" && cmake --build "$build" --target fuzzers -j "$(nproc)"; } \
    > "$build/fuzz-build.log" 2>&1; then
  tail -n 60 "$build/fuzz-build.log"
  echo "FAILED: fuzz (build)"
  exit 1
fi

# Each target with the dictionary of the text it reads.
declare -A dictionaries=(
  [text_file_fuzzer]=nc.dict
  [settings_fuzzer]=settings.dict
  [param_line_fuzzer]=param.dict
  [param_edits_fuzzer]=param.dict
  [progsep_fuzzer]=nc.dict
  [figwrap_fuzzer]=xml.dict
  [slidemod_fuzzer]=nc.dict
)
# Both keep memory from one input to the next by design (the library's
# records while it stays loaded, the walk's shared inserted lines), all of
# it reachable; without this libFuzzer would run a leak check after every
# such input.
declare -A extra_flags=(
  [param_edits_fuzzer]=-detect_leaks=0
  [figwrap_fuzzer]=-detect_leaks=0
)
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(text_file_fuzzer settings_fuzzer param_line_fuzzer param_edits_fuzzer
           progsep_fuzzer figwrap_fuzzer slidemod_fuzzer)
fi

failed=()
total=0
for target in "${targets[@]}"; do
  name=${target%_fuzzer}
  run="$build/fuzz-run/$target"
  rm -rf "$run"
  mkdir -p "$run/corpus"
  cp fuzz/corpus/"$name"/* "$run/corpus/"
  # Fork mode: each worker runs in short jobs, so the libraries' by-design
  # growth (records kept while loaded) stays small, and a finding stops all.
  # -close_fd_mask=3 keeps the tools' messages off the log; failed checks
  # and sanitizer reports still get through.
  (cd "$run" && TMPDIR=$PWD "$OLDPWD/$build/bin/$target" \
      -fork="$workers" -max_total_time="$seconds" -max_len=4096 -timeout=30 \
      -rss_limit_mb=2560 -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
      -close_fd_mask=3 ${extra_flags[$target]:-} -dict="$OLDPWD/fuzz/dict/${dictionaries[$target]}" \
      -artifact_prefix="$PWD/" corpus > fuzz.log 2>&1)
  rc=$?
  runs=$(grep -oE '^#[0-9]+' "$run/fuzz.log" | tail -n 1 | tr -d '#')
  runs=${runs:-0}
  total=$((total + runs))
  if ((rc != 0)); then
    tail -n 40 "$run/fuzz.log"
    echo "$target: FAILED (exit $rc) after $runs executions; see $run/"
    failed+=("$target")
  else
    echo "$target: $runs executions in ${seconds}s, no finding"
  fi
done

echo "fuzzing: $total executions in all"
if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
