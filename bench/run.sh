#!/usr/bin/env bash
# Times the line list's load and save and each filter program against cat
# of the same file, alternating the two, and prints the median ratio, the
# peak memory against the input's size and the growth from 10 MB to 100 MB
# (linear growth gives about 10). A benchmark, not a test.
#
#   bash bench/run.sh [RUNS]      (default 5 runs per size)
#
# Needs a Linux build (cmake --preset linux && cmake --build --preset linux)
# and GNU time at /usr/bin/time.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bin=$PWD/build/linux/bin
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)"; exit 1; }
work=$(mktemp -d /tmp/orvo-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }

# Runs "$@" and prints its wall time in nanoseconds.
wall() {
  local start end
  start=$(now)
  "$@" >/dev/null 2>&1
  end=$(now)
  echo $((end - start))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Peak resident memory of "$@" in kilobytes.
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

# Prepares a copy of a program with its settings, so runs never touch the
# build folder and write their result beside the input.
setup_program() {
  local name=$1
  mkdir -p "$work/tools"
  cp "$bin/$name" "$work/tools/$name"
  case $name in
    Progsep) printf '[Common]\r\nmachinedir=%s/out\r\nPrgNumberLen=6\r\n' "$work" > "$work/tools/$name.ini" ;;
    *) printf '[common]\r\ntest=1\r\n' > "$work/tools/$name.ini" ;;
  esac
}

cat_copy() { cat "$1" > "$work/cat.out"; }
line_list() { "$bin/line_list_bench" "$1" "$work/line_list.out"; }
progsep() { rm -rf "$work/out"; "$work/tools/Progsep" "$1"; }
figwrap() { "$work/tools/Figwrap" "$1"; }
slidemod() { "$work/tools/Slidemod" "$1"; }

for name in Progsep Figwrap Slidemod; do setup_program "$name"; done

declare -A tool_time
printf '%-10s %6s %12s %12s %8s %14s\n' tool MB 'tool ms' 'cat ms' ratio 'peak/input'
for size in 10 100; do
  bash bench/generate.sh nc "$size" "$work/input$size.nc"
  bash bench/generate.sh xml "$size" "$work/input$size.xml"
  for tool in line_list progsep figwrap slidemod; do
    input=$work/input$size.nc
    [ "$tool" = figwrap ] && input=$work/input$size.xml
    tool_runs=()
    cat_runs=()
    ratios=()
    for ((i = 0; i < runs; i++)); do
      c=$(wall cat_copy "$input")
      t=$(wall "$tool" "$input")
      tool_runs+=("$t")
      ratios+=("$(awk -v t="$t" -v c="$c" 'BEGIN { printf "%.2f", t / c }')")
      cat_runs+=("$c")
    done
    t_med=$(printf '%s\n' "${tool_runs[@]}" | median)
    c_med=$(printf '%s\n' "${cat_runs[@]}" | median)
    r_med=$(printf '%s\n' "${ratios[@]}" | median)
    input_kb=$(( $(stat -c %s "$input") / 1024 ))
    case $tool in
      line_list) kb=$(peak_kb "$bin/line_list_bench" "$input" "$work/line_list.out") ;;
      progsep) rm -rf "$work/out"; kb=$(peak_kb "$work/tools/Progsep" "$input") ;;
      figwrap) kb=$(peak_kb "$work/tools/Figwrap" "$input") ;;
      slidemod) kb=$(peak_kb "$work/tools/Slidemod" "$input") ;;
    esac
    tool_time[$tool.$size]=$t_med
    printf '%-10s %6s %12.1f %12.1f %8s %14.2f\n' "$tool" "$size" \
      "$(awk -v n="$t_med" 'BEGIN { print n / 1e6 }')" \
      "$(awk -v n="$c_med" 'BEGIN { print n / 1e6 }')" "$r_med" \
      "$(awk -v p="$kb" -v i="$input_kb" 'BEGIN { print p / i }')"
  done
done
echo
for tool in line_list progsep figwrap slidemod; do
  printf '%-10s 100 MB / 10 MB time: %.2f\n' "$tool" \
    "$(awk -v a="${tool_time[$tool.100]}" -v b="${tool_time[$tool.10]}" 'BEGIN { print a / b }')"
done
