#!/usr/bin/env bash
# Writes a generated input of about SIZE_MB megabytes with realistic line
# lengths: generate.sh KIND SIZE_MB FILE, KIND one of
#   nc   NC programs ended by M30, with number lines and M104/M80/M81 codes
#   xml  an XML NC program with figure layouts, positioning runs and figures
set -euo pipefail
kind=$1
size_mb=$2
file=$3
awk -v kind="$kind" -v limit=$((size_mb * 1024 * 1024)) 'BEGIN {
  srand(7);
  bytes = 0; n = 0;
  while (bytes < limit) {
    if (kind == "nc") {
      if (n % 400 == 0) line = sprintf("P%d", n / 400 + 100);
      else if (n % 400 == 399) line = "M30";
      else if (n % 37 == 0) line = "M104";
      else if (n % 37 == 5) line = "  M80";
      else if (n % 37 == 6) line = "M81";
      else line = sprintf("N%d G01 X%.3f Y%.3f Z%.3f F%d", n, rand() * 2000, rand() * 1000, -rand() * 20, 1000 + int(rand() * 5000));
    } else {
      m = n % 60;
      if (m == 0) line = sprintf("  <figureLayout no=\x27%d\x27 x=\x27%.1f\x27 y=\x27%.1f\x27/>", n, rand() * 2000, rand() * 1000);
      else if (m < 40) line = sprintf("  <position x=\x27%.3f\x27 y=\x27%.3f\x27/>", rand() * 2000, rand() * 1000);
      else if (m == 40) line = "  <Stop/>";
      else if (m == 41) line = sprintf("  <FIGURE ID=\x27%d\x27>", n);
      else if (m < 58) line = sprintf("    <POSITION x=\x27%.3f\x27 y=\x27%.3f\x27/>", rand() * 2000, rand() * 1000);
      else if (m == 58) line = "  </FIGURE>";
      else line = sprintf("  <text value=\x27part %d\x27/>", n);
    }
    printf "%s\r\n", line;
    bytes += length(line) + 2;
    n++;
  }
}' > "$file"
