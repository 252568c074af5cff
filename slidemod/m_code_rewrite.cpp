#include "slidemod/m_code_rewrite.h"

#include <cstddef>
#include <vector>

#include "common/text.h"

namespace {

bool Reads(TextView line, TextView code) { return TrimView(line) == code; }

}  // namespace

void RewriteMCodes(LineList* lines) {
  // The walk as a step-by-step edit of the list would search backwards from
  // every "M80" line and delete from the middle, both quadratic. Instead the
  // lines are compacted in one pass: everything above LineIndex is the
  // result so far, everything from read_index on is input not yet walked,
  // so LineIndex is the index the examined line would have in the edited
  // list. The only lines a backward search can find are kept lines at
  // index 1 or higher that still read "M104" (a rewritten "M104 M180" no
  // longer does), and the nearest of them is the last one kept: a stack.
  std::vector<TextView> result = lines->Lines();
  const size_t count = result.size();
  const TextView rewritten = lines->Store(u"M104 M180");
  std::vector<size_t> unfolded_m104;

  size_t LineIndex = 0;
  size_t read_index = 0;
  // Keeps the input line at read_index as the next result line.
  auto keep_next = [&]() {
    const TextView line = result[read_index++];
    if (LineIndex >= 1 && Reads(line, u"M104")) {
      unfolded_m104.push_back(LineIndex);
    }
    result[LineIndex++] = line;
  };

  while (read_index < count) {
    if (!Reads(result[read_index], u"M80") || unfolded_m104.empty()) {
      keep_next();
      continue;
    }
    const size_t SearchIndex = unfolded_m104.back();
    unfolded_m104.pop_back();
    result[SearchIndex] = rewritten;
    ++read_index;  // the "M80" line
    // With the "M80" line last there is no line left to test for "M81", and
    // the walk is over.
    if (read_index < count && Reads(result[read_index], u"M81")) {
      ++read_index;
    }
    // The line that moves up into the place of the removed ones is passed
    // over without being examined, but stays within reach of later searches.
    if (read_index < count) keep_next();
  }

  result.resize(LineIndex);
  lines->ReplaceLines(std::move(result));
}
