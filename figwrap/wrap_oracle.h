// The figure walk and the run wrapper written out step by step, editing a
// LineList in place with Insert and Put, slow but plain to check by eye.
// Tests compare the program's one-pass result with it.
#ifndef ORVO_FIGWRAP_WRAP_ORACLE_H_
#define ORVO_FIGWRAP_WRAP_ORACLE_H_

#include "common/line_list.h"

/// Rewrites |lines| as Figwrap does: a run reaching the end is closed at
/// the end, a closing line follows only where a "/" was removed from the
/// start tag that ends the line before (or that line holds "<FIGURELAYOUT "),
/// and the line that ended a run is followed for figure tags. Returns how
/// often "something goes wrong" is shown.
int WrapFiguresInPlace(LineList* lines);

#endif  // ORVO_FIGWRAP_WRAP_ORACLE_H_
