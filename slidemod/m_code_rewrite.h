// The M-code rewrite of an NC program: each "M80" line with an "M104" line
// above it (the first line excluded) is folded into the nearest such line,
// which becomes "M104 M180"; the "M80" line goes, and so does a directly
// following "M81" line.
#ifndef ORVO_SLIDEMOD_M_CODE_REWRITE_H_
#define ORVO_SLIDEMOD_M_CODE_REWRITE_H_

#include <cstddef>

#include "common/line_list.h"
#include "common/text.h"

/// Takes the result of the rewrite in order, piece by piece.
class MCodeResult {
 public:
  virtual ~MCodeResult() = default;
  /// Takes the lines [begin, end) of the walked list as they are; returns
  /// false to end the walk (a write that failed).
  virtual bool TakeLines(size_t begin, size_t end) = 0;
  /// Takes a rewritten line of |text|; returns false to end the walk.
  virtual bool TakeText(TextView text) = 0;
};

/// Walks |lines| once from the top and folds every "M80" line (trimmed,
/// compared whole and with case) into the nearest unrewritten "M104" line
/// above it at index 1 or higher. The line that moves into the place of the
/// removed lines is kept without being examined. The result goes to
/// |result| as soon as no later fold can change it, so that it can be
/// written while the walk goes on. Returns false when |result| did. Runs in
/// time linear in the number of lines, and in extra memory of a byte for
/// each line that waits for a fold.
bool RewriteMCodes(const LineList& lines, MCodeResult* result);

/// The same walk, with the result made the lines of |lines|.
void RewriteMCodes(LineList* lines);

#endif  // ORVO_SLIDEMOD_M_CODE_REWRITE_H_
