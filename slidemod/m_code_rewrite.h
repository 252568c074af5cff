// The M-code rewrite of an NC program: each "M80" line with an "M104" line
// above it (the first line excluded) is folded into the nearest such line,
// which becomes "M104 M180"; the "M80" line goes, and so does a directly
// following "M81" line.
#ifndef ORVO_SLIDEMOD_M_CODE_REWRITE_H_
#define ORVO_SLIDEMOD_M_CODE_REWRITE_H_

#include "common/line_list.h"

/// Walks |lines| once from the top and folds every "M80" line (trimmed,
/// compared whole and with case) into the nearest unrewritten "M104" line
/// above it at index 1 or higher. The line that moves into the place of the
/// removed lines is kept without being examined. Runs in time and extra
/// memory linear in the number of lines.
void RewriteMCodes(LineList* lines);

#endif  // ORVO_SLIDEMOD_M_CODE_REWRITE_H_
