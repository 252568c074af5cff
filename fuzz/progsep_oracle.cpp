/*
 * Replays the program split over a line list and returns each program it would write, in order.
 * Blank lines are dropped. A line starting with "P" or "p" sets the program number from the
 * following characters. A line containing "M30" closes the current program.
 */
#include "fuzz/progsep_oracle.h"

#include "fuzz/number_reference.h"

namespace {

// The number text of a file name: the number in decimal, "0" put in front
// until it is |width| long, or cut to its first |width| characters.
Text NumberTextOf(int32_t number, int32_t width) {
  Text text = IntToText(number);
  // A width below 1 gives empty text, so such names are just "P".
  if (width < 1) return Text();
  while (text.size() < static_cast<size_t>(width)) text = u"0" + text;
  // The number is zero-padded to the width or cut to it: 7 at width 3 gives "007", and 12345 gives
  // "123".
  return text.substr(0, static_cast<size_t>(width));
}

}  // namespace

std::vector<OracleProgram> SplitLiterally(const LineList& lines, int32_t prg_number_len,
                                          const Text& input_name) {
  std::vector<OracleProgram> written;
  // Every program's lines begin with one empty line.
  std::vector<Text> output_lines = {Text()};
  int32_t file_count = 0;
  int32_t program_number = 1;
  Text number_text;
  for (size_t line_index = 0; line_index < lines.Count(); ++line_index) {
    const Text line(lines.Get(line_index));
    if (Trim(line).empty()) continue;
    output_lines.push_back(line);
    if (!line.empty() && UpperCaseAscii(line.substr(0, 1)) == u"P") {
      const size_t count = prg_number_len < 1 ? 0 : static_cast<size_t>(prg_number_len);
      number_text = line.substr(1, count);
      // Text that does not read as a number falls back to the count of files written so far. The
      // number carries over into later programs until another "P" line.
      program_number = ReferenceInt32(number_text).value_or(file_count);
    }
    if (Pos(u"M30", line) > 0) {
      // More than the leading empty line and the "M30" line itself are needed, so a program of
      // only its "M30" line writes no file.
      if (output_lines.size() > 2) {
        Text name = input_name;
        if (file_count != 0) {
          number_text = NumberTextOf(program_number, prg_number_len);
          name = u"P" + number_text;
        }
        written.push_back({name, output_lines});
        ++file_count;
      }
      output_lines = {Text()};
    }
  }
  return written;
}
