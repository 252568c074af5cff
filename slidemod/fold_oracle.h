// The M-code rewrite done literally, one step at a time with inserts and
// deletes on the list: slow, but plainly the walk as designed. Tests compare
// the fast walk with it.
#ifndef ORVO_SLIDEMOD_FOLD_ORACLE_H_
#define ORVO_SLIDEMOD_FOLD_ORACLE_H_

#include "common/line_list.h"

/// Rewrites |lines| as RewriteMCodes does, by searching backwards from each
/// "M80" line and deleting the folded lines in place. Quadratic; for tests.
void RewriteMCodesLiterally(LineList* lines);

#endif  // ORVO_SLIDEMOD_FOLD_ORACLE_H_
