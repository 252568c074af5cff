#!/usr/bin/env bash
# What it costs to flush a saved file to the disk: Slidemod rewriting an NC
# file in place and the parameter library's LoadFile + SaveFile, each built
# twice (BEFORE without the flush, AFTER with it), against cp of the same
# file, on realistic inputs of 10 and 100 MB. Each hyperfine run starts from
# a fresh copy of the input; the rounds alternate the order of the builds
# and the median of all runs is printed. A benchmark, not a test.
#
#   bash bench/flush_cost.sh BEFORE_BIN AFTER_BIN [RUNS]
#
# BEFORE_BIN and AFTER_BIN are the bin folders of two Linux builds. Needs
# hyperfine and jq.
set -euo pipefail
cd "$(dirname "$0")/.."
before=$(realpath "$1")
after=$(realpath "$2")
runs=${3:-5}
work=$(mktemp -d /var/tmp/orvo-flush.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A parameter file of SIZE_MB megabytes of "KeyN = V ; mm" lines.
parameter_file() {
  awk -v limit=$(($1 * 1024 * 1024)) 'BEGIN {
    for (n = 0; bytes < limit; n++) {
      line = sprintf("Key%d = %d ; mm", n, n % 1000);
      printf "%s\r\n", line;
      bytes += length(line) + 2;
    }
  }' > "$2"
}

# Median wall time in milliseconds of the command named NAME in JSON files.
median_ms() {
  local name=$1
  shift
  jq -r --arg name "$name" '.results[] | select(.command == $name) | .times[]' "$@" |
    sort -n | awk '{ a[NR] = $1 } END { printf "%.0f", a[int((NR + 1) / 2)] * 1000 }'
}

for build in before after; do
  dir=$work/$build
  mkdir -p "$dir"
  bin=${!build}
  cp "$bin/Slidemod" "$dir/Slidemod"  # no settings file: the input is rewritten
  printf 'LoadFile "%s" 0\nSaveFile\n' "$work/param.txt" > "$dir/script"
done

printf '%-8s %4s %9s %9s %9s %12s\n' tool MB 'cp ms' 'before ms' 'after ms' 'after/before'
for size in 10 100; do
  bash bench/generate.sh nc "$size" "$work/input$size.nc"
  parameter_file "$size" "$work/input$size.txt"
  for tool in Slidemod SaveFile; do
    if [ "$tool" = Slidemod ]; then
      input=$work/input$size.nc copy=$work/job.nc
      run() { echo "$work/$1/Slidemod $copy"; }
    else
      input=$work/input$size.txt copy=$work/param.txt
      run() { echo "${!1}/orvohost ${!1}/parameter.so $work/$1/script"; }
    fi
    jsons=()
    for round in 1 2; do
      order=(before after)
      ((round == 2)) && order=(after before)
      json=$work/$tool$size-$round.json
      hyperfine -N --runs "$runs" --warmup 1 --prepare "cp $input $copy" \
        --export-json "$json" \
        -n cp "cp $input $work/cp.out" \
        -n "${order[0]}" "$(run "${order[0]}")" \
        -n "${order[1]}" "$(run "${order[1]}")" >/dev/null
      jsons+=("$json")
    done
    cp_ms=$(median_ms cp "${jsons[@]}")
    before_ms=$(median_ms before "${jsons[@]}")
    after_ms=$(median_ms after "${jsons[@]}")
    printf '%-8s %4s %9s %9s %9s %12s\n' "$tool" "$size" "$cp_ms" "$before_ms" "$after_ms" \
      "$(awk -v a="$after_ms" -v b="$before_ms" 'BEGIN { printf "%.2fx", a / b }')"
  done
done
