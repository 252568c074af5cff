#!/usr/bin/env bash
# Builds the tools for Linux and runs each of them on copies of the files
# in examples/, showing what changed. The examples themselves stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh demo

build=build/demo
cmake --preset linux -B "$build" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
bin=$PWD/$build/bin

work=$PWD/build/demo-run
rm -rf "$work"
mkdir -p "$work/tools"
cp examples/* "$work/"
for tool in Progsep Figwrap Slidemod; do cp "$bin/$tool" "$work/tools/"; done

show_change() {  # original result
  diff -u --label "$1 (before)" --label "$1 (after)" "$1.orig" "$2" || true
}

echo "== Progsep: split PLATE7.NC into one file per program"
printf '[Common]\r\nmachinedir=%s/out\r\nPrgNumberLen=6\r\n' "$work" > "$work/tools/Progsep.ini"
"$work/tools/Progsep" "$work/PLATE7.NC"
for file in "$work"/out/PLATE7/*; do
  echo "--- ${file#$work/}"
  tr -d '\r' < "$file"
done

echo
echo "== Figwrap: wrap positioning runs of figure.xml into <after> elements"
cp "$work/figure.xml" "$work/figure.xml.orig"
"$work/tools/Figwrap" "$work/figure.xml"
show_change "$work/figure.xml" "$work/figure.xml" | tr -d '\r'

echo
echo "== Slidemod: fold M80 into the nearest M104 above it (result beside the input as .tap)"
printf '[common]\r\ntest=1\r\n' > "$work/tools/Slidemod.ini"
cp "$work/slide.nc" "$work/slide.nc.orig"
"$work/tools/Slidemod" "$work/slide.nc"
show_change "$work/slide.nc" "$work/slide.tap" | tr -d '\r'

echo
echo "== parameter: host macros edit machine.txt through the library"
cp "$work/machine.txt" "$work/machine.txt.orig"
sed "s|FILE|$work/machine.txt|" examples/parameter.macro > "$work/parameter.macro"
"$bin/orvohost" "$bin/parameter.so" "$work/parameter.macro"
show_change "$work/machine.txt" "$work/machine.txt" | tr -d '\r'

echo
echo "== Cupbits: sucker flags to their mask"
"$bin/orvohost" "$bin/Cupbits.so" examples/cupbits.macro
