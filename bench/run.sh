#!/usr/bin/env bash
# Times each tool on generated inputs of 10 MB and 100 MB against a standard
# tool on the same file (`cat IN > OUT`; for Progsep `csplit` writing the
# same program files), alternating the two runs, and prints the median of
# each, the median of the per-pair ratios, the peak memory against the
# input's size and the growth of the tool's time from 10 MB to 100 MB
# (linear growth gives about 10). A benchmark, not a test.
#
#   bash bench/run.sh [RUNS] [CASE...]     (default 5 runs per size)
#
# CASE is a row's name (e.g. slidemod-nc-short); without one, every row.
# Needs a Linux build (cmake --preset linux && cmake --build --preset linux)
# and GNU time at /usr/bin/time. BENCH_INPUTS names a folder that keeps the
# generated inputs between runs (default: a fresh temporary folder).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
shift || true
wanted=("$@")
bin=$PWD/build/linux/bin
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)"; exit 1; }
work=$(mktemp -d /tmp/orvo-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
inputs=${BENCH_INPUTS:-$work/inputs}
mkdir -p "$inputs" "$work/tools"

# The rows: name, tool, input kind (bench/generate.sh), reference.
cases=(
  "line-list-nc        line_list  nc             cat"
  "slidemod-nc         slidemod   nc             cat"
  "slidemod-nc-short   slidemod   nc-short       cat"
  "figwrap-xml         figwrap    xml            cat"
  "figwrap-xml-runs    figwrap    xml-runs       cat"
  "progsep-programs    progsep    progsep        csplit"
  "progsep-short       progsep    progsep-short  csplit"
  "parameter-file      parameter  param          cat"
)

now() { date +%s%N; }

# Runs "$@" quietly and prints its wall time in nanoseconds.
wall() {
  local start end
  start=$(now)
  "$@" >/dev/null 2>&1
  end=$(now)
  echo $((end - start))
}

median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Peak resident memory of "$@" in kilobytes.
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

# Copies of the programs with their settings, so runs never touch the build
# folder: Figwrap and Slidemod write beside the input as ".tap".
for name in Progsep Figwrap Slidemod; do
  cp "$bin/$name" "$work/tools/$name"
  case $name in
    Progsep) printf '[Common]\r\nmachinedir=%s/out\r\nPrgNumberLen=6\r\n' "$work" ;;
    *) printf '[common]\r\ntest=1\r\n' ;;
  esac > "$work/tools/$name.ini"
done

# Each tool and reference takes the input's path.
run_cat() { cat "$1" > "$work/cat.out"; }
run_csplit() {
  rm -rf "$work/csplit"
  mkdir "$work/csplit"
  csplit -z -s -f "$work/csplit/x" "$1" '/M30/+1' '{*}'
}
run_line_list() { "$bin/line_list_bench" "$1" "$work/line_list.out"; }
run_progsep() { rm -rf "$work/out"; "$work/tools/Progsep" "$1"; }
run_figwrap() { "$work/tools/Figwrap" "$1"; }
run_slidemod() { "$work/tools/Slidemod" "$1"; }
run_parameter() {
  printf 'LoadFile "%s" 0\nSaveFile\n' "$1" > "$work/param.macro"
  "$bin/orvohost" "$bin/parameter.so" "$work/param.macro"
}
# Peak memory of the tool alone, without the shell around it.
peak_of() {
  local tool=$1 input=$2
  case $tool in
    line_list) peak_kb "$bin/line_list_bench" "$input" "$work/line_list.out" ;;
    progsep) rm -rf "$work/out"; peak_kb "$work/tools/Progsep" "$input" ;;
    figwrap) peak_kb "$work/tools/Figwrap" "$input" ;;
    slidemod) peak_kb "$work/tools/Slidemod" "$input" ;;
    parameter)
      printf 'LoadFile "%s" 0\nSaveFile\n' "$input" > "$work/param.macro"
      peak_kb "$bin/orvohost" "$bin/parameter.so" "$work/param.macro"
      ;;
  esac
}

ms() { awk -v n="$1" 'BEGIN { printf "%.0f", n / 1e6 }'; }

printf '%-18s %4s %9s %9s %7s %11s %7s\n' row MB 'tool ms' 'ref ms' ratio 'peak/input' growth
for row in "${cases[@]}"; do
  read -r name tool kind reference <<< "$row"
  if ((${#wanted[@]})) && [[ ! " ${wanted[*]} " == *" $name "* ]]; then continue; fi
  declare -A median_time=()
  for size in 10 100; do
    input=$work/$kind-$size.in
    [ -s "$inputs/$kind-$size.in" ] || bash bench/generate.sh "$kind" "$size" "$inputs/$kind-$size.in"
    # A fresh copy per row: Figwrap and Slidemod must not see another's result.
    cp "$inputs/$kind-$size.in" "$input"
    tool_runs=() ref_runs=() ratios=()
    for ((i = 0; i < runs; i++)); do
      r=$(wall "run_$reference" "$input")
      t=$(wall "run_$tool" "$input")
      tool_runs+=("$t")
      ref_runs+=("$r")
      ratios+=("$(awk -v t="$t" -v r="$r" 'BEGIN { printf "%.2f", t / r }')")
    done
    t_med=$(printf '%s\n' "${tool_runs[@]}" | median)
    r_med=$(printf '%s\n' "${ref_runs[@]}" | median)
    ratio=$(printf '%s\n' "${ratios[@]}" | median)
    kb=$(peak_of "$tool" "$input")
    input_kb=$(($(stat -c %s "$input") / 1024))
    median_time[$size]=$t_med
    growth=""
    if [ "$size" = 100 ]; then
      growth=$(awk -v a="${median_time[100]}" -v b="${median_time[10]}" 'BEGIN { printf "%.1f", a / b }')
    fi
    printf '%-18s %4s %9s %9s %6sx %10.2fx %7s\n' "$name" "$size" "$(ms "$t_med")" \
      "$(ms "$r_med")" "$ratio" "$(awk -v p="$kb" -v i="$input_kb" 'BEGIN { print p / i }')" \
      "$growth"
    rm -f "$input" "${input%.in}.tap"
  done
  unset median_time
done
