#include "slidemod/m_code_rewrite.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "common/text.h"
#include "slidemod/m_codes.h"

namespace {

enum class MCode { kOther, kM80, kM81, kM104 };

// Which of the codes the walk looks for |line| is, trimmed. Every one of
// them starts with "M", so most lines are told apart by their first unit.
inline MCode MCodeOf(TextView line) {
  size_t begin = 0;
  size_t end = line.size();
  while (begin < end && line[begin] <= u' ') ++begin;
  if (begin == end || line[begin] != u'M') return MCode::kOther;
  while (line[end - 1] <= u' ') --end;
  const TextView code = line.substr(begin, end - begin);
  if (code == kM80) return MCode::kM80;
  if (code == kM81) return MCode::kM81;
  if (code == kM104) return MCode::kM104;
  return MCode::kOther;
}

}  // namespace

void RewriteMCodes(LineList* lines) {
  // The walk as a step-by-step edit of the list would search backwards from
  // every "M80" line and delete from the middle, both quadratic. Instead the
  // result is built in one pass: result lines 0 to line_index - 1 are the
  // lines above the examined one in the edited list, and input lines from
  // read_index on are the ones below it, so line_index is the index the
  // examined line would have there. The only lines a backward search can
  // find are result lines at index 1 or higher that still read "M104" (a
  // rewritten "M104 M180" no longer does), and the nearest of them is the
  // last one kept: a stack.
  const size_t count = lines->Count();
  // Up to the first fold the result is the input itself; the result's ids
  // are listed only once a fold changes it, so a file without folds costs
  // nothing more.
  LineList::LineIds result;
  bool folded = false;
  LineList::LineId rewritten = 0;
  std::vector<size_t> unfolded_m104;
  size_t line_index = 0;
  size_t read_index = 0;
  // Keeps the input line at read_index, which is |code|, as the next
  // result line.
  auto keep_next = [&](MCode code) {
    if (line_index >= 1 && code == MCode::kM104) unfolded_m104.push_back(line_index);
    if (folded) result.push_back(lines->IdAt(read_index));
    ++read_index;
    ++line_index;
  };
  while (read_index < count) {
    const MCode code = MCodeOf(lines->Get(read_index));
    if (code != MCode::kM80 || unfolded_m104.empty()) {
      keep_next(code);
      continue;
    }
    if (!folded) {
      result.reserve(count);
      for (size_t i = 0; i < line_index; ++i) result.push_back(lines->IdAt(i));
      rewritten = lines->StoreId(kM104M180);
      folded = true;
    }
    const size_t search_index = unfolded_m104.back();
    unfolded_m104.pop_back();
    result[search_index] = rewritten;
    ++read_index;  // the "M80" line
    // With the "M80" line last there is no line left to test for "M81", and
    // the walk is over.
    if (read_index < count && MCodeOf(lines->Get(read_index)) == MCode::kM81) {
      ++read_index;
    }
    // The line that moves up into the place of the removed ones is passed
    // over without being examined, but stays within reach of later searches.
    if (read_index < count) keep_next(MCodeOf(lines->Get(read_index)));
  }
  if (folded) lines->ReplaceIds(std::move(result));
}
