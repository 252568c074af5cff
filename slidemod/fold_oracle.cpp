#include "slidemod/fold_oracle.h"

#include <cstdint>

#include "common/text.h"

namespace {

bool Reads(const LineList& lines, int32_t index, TextView code) {
  return TrimView(lines.Get(static_cast<size_t>(index))) == code;
}

int32_t CountOf(const LineList& lines) { return static_cast<int32_t>(lines.Count()); }

}  // namespace

void RewriteMCodesLiterally(LineList* lines) {
  LineList& Lines = *lines;
  int32_t LineIndex = 0;
  while (LineIndex < CountOf(Lines)) {
    if (Reads(Lines, LineIndex, u"M80")) {
      int32_t SearchIndex = LineIndex;
      while (SearchIndex >= 1) {
        if (Reads(Lines, SearchIndex, u"M104")) {
          Lines.Put(static_cast<size_t>(SearchIndex), u"M104 M180");
          Lines.Delete(static_cast<size_t>(LineIndex));
          if (LineIndex < CountOf(Lines) && Reads(Lines, LineIndex, u"M81")) {
            Lines.Delete(static_cast<size_t>(LineIndex));
          }
          break;
        }
        --SearchIndex;
      }
    }
    // This runs after a fold too, so the line that moved up into the deleted place is skipped
    // unexamined.
    ++LineIndex;
  }
}
