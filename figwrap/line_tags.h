// The tags Figwrap looks for on a line, found the way the walk tests for
// them: as literals in the line upper-cased in its ASCII letters only.
#ifndef ORVO_FIGWRAP_LINE_TAGS_H_
#define ORVO_FIGWRAP_LINE_TAGS_H_

#include "common/text.h"

/// The 1-based positions of the first of each tag in a line, 0 for a tag
/// the line does not hold.
struct LineTags {
  int stop = 0;          // "<STOP/>"
  int position = 0;      // "<POSITION ", with its blank
  int figure_open = 0;   // "<FIGURE ID="
  int figure_close = 0;  // "</FIGURE>"
};

/// The tags of |line|, found in one pass over it.
LineTags FindLineTags(TextView line);

/// The 1-based position of |needle| (upper-case, beginning with "<") in
/// |line| upper-cased in its ASCII letters, or 0: Pos on UpperCaseAscii(line)
/// without making the upper-cased copy.
int PosInUpperCased(TextView needle, TextView line);

#endif  // ORVO_FIGWRAP_LINE_TAGS_H_
