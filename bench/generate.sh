#!/usr/bin/env bash
# Writes a generated input of about SIZE_MB megabytes, CR LF after every
# line: generate.sh KIND SIZE_MB FILE, KIND one of
#   nc           NC programs ended by M30, with number lines; M104, M80 and
#                M81 make up about 5 % of the lines
#   nc-short     half of all lines "M80" or "G0", the rest motion lines of
#                one axis, with an "M104" or "M81" now and then: 4-5 bytes
#                a line
#   progsep      200 programs per megabyte (20,000 in 100 MB), each with a
#                number line and ended by M30
#   progsep-short  lines of 2 to 8 bytes, an M30 every ~200,000 lines
#   xml          an XML NC program with figure layouts, positioning runs
#                and figures
#   xml-runs     nearly every line a positioning run line
#   param        a parameter file of "KeyN = V ; mm" lines
# The same KIND and SIZE_MB always give the same bytes.
set -euo pipefail
kind=$1
size_mb=$2
file=$3
awk -v kind="$kind" -v limit=$((size_mb * 1024 * 1024)) -v size_mb="$size_mb" 'BEGIN {
  srand(7);
  bytes = 0; n = 0; program = 0; in_program = 0;
  program_lines = int(limit / 200 / size_mb / 34);  # ~34 bytes a line
  while (bytes < limit) {
    if (kind == "nc") {
      m = n % 400;
      if (m == 0) line = sprintf("P%d", n / 400 + 100);
      else if (m == 399) line = "M30";
      else if (n % 60 == 7) line = "M104";
      else if (n % 60 == 31) line = "  M80";
      else if (n % 60 == 32) line = "M81";
      else line = sprintf("N%d G01 X%.3f Y%.3f Z%.3f F%d", n, rand() * 2000, rand() * 1000, -rand() * 20, 1000 + int(rand() * 5000));
    } else if (kind == "nc-short") {
      r = rand();
      if (r < 0.25) line = "M80";
      else if (r < 0.5) line = "G0";
      else if (r < 0.52) line = "M104";
      else if (r < 0.54) line = "M81";
      else line = sprintf("%s%d", rand() < 0.5 ? "X" : "Y", int(rand() * 10));
    } else if (kind == "progsep") {
      m = n % program_lines;
      if (m == 0) line = sprintf("P%d", ++program);
      else if (m == program_lines - 1) line = "M30";
      else line = sprintf("N%d G01 X%.3f Y%.3f F%d", m, rand() * 2000, rand() * 1000, 1000 + int(rand() * 5000));
    } else if (kind == "progsep-short") {
      if (n % 200000 == 199999) line = "M30";
      else if (n % 200000 == 0) line = sprintf("P%d", n / 200000 + 1);
      else { r = rand(); line = r < 0.3 ? "G0" : r < 0.6 ? sprintf("X%d", int(rand() * 100)) : r < 0.9 ? sprintf("Y%d Z%d", int(rand() * 10), int(rand() * 10)) : ""; }
    } else if (kind == "xml") {
      m = n % 60;
      if (m == 0) line = sprintf("  <figureLayout no=\x27%d\x27 x=\x27%.1f\x27 y=\x27%.1f\x27/>", n, rand() * 2000, rand() * 1000);
      else if (m < 40) line = sprintf("  <position x=\x27%.3f\x27 y=\x27%.3f\x27/>", rand() * 2000, rand() * 1000);
      else if (m == 40) line = "  <Stop/>";
      else if (m == 41) line = sprintf("  <FIGURE ID=\x27%d\x27>", n);
      else if (m < 58) line = sprintf("    <POSITION x=\x27%.3f\x27 y=\x27%.3f\x27/>", rand() * 2000, rand() * 1000);
      else if (m == 58) line = "  </FIGURE>";
      else line = sprintf("  <text value=\x27part %d\x27/>", n);
    } else if (kind == "xml-runs") {
      if (n % 5000 == 0) line = sprintf("  <figureLayout no=\x27%d\x27/>", n);
      else line = sprintf("<POSITION X=\x27%d\x27/>", int(rand() * 10000));
    } else if (kind == "param") {
      line = sprintf("Key%d = %d ; mm", n, int(rand() * 10000));
    } else {
      print "unknown kind " kind > "/dev/stderr";
      exit 2;
    }
    printf "%s\r\n", line;
    bytes += length(line) + 2;
    n++;
  }
}' > "$file"
