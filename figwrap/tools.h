// Module Tools of Figwrap: the state of the line walk and the wrapping of a
// positioning run into an "<after>" element inside the element on the line
// before the run.
#ifndef ORVO_FIGWRAP_TOOLS_H_
#define ORVO_FIGWRAP_TOOLS_H_

#include <cstdint>

#include "common/text.h"
#include "figwrap/forward_edit_list.h"
#include "figwrap/line_tags.h"

/// The whole input, edited in place by the walk. Every edit of the walk lies
/// at or just behind the line being examined, so the walk settles the lines
/// in front of the line before it as it goes, and they go to the list's sink
/// at once; Count, Get, Put and Insert mean what they mean on a plain line
/// list, and `LineIndex` indexes the edited lines as they stand at each step.
extern ForwardEditList Lines;

/// The index into `Lines` of the line being examined; WrapPositionRun moves
/// it past the lines it inserts.
extern int32_t LineIndex;

/// Whether the walk is inside a "FIGURE" element: set by a line holding
/// "<FIGURE ID=", cleared by a line holding "</FIGURE>".
extern bool InFigure;

/// When the line at `LineIndex` (at least 1) holds a positioning marker,
/// wraps the run of marker lines that it starts: the line before is opened
/// (its next-to-last "/" removed, or the message "something goes wrong"
/// shown once and the line left alone), "<after>" goes in front of the run,
/// each run line is re-indented and trimmed, and "</after>" and the closing
/// line of the element follow. Returns with `LineIndex` on the line that
/// ended the run, or on the line count when the run reached the end. Does
/// nothing when the line holds no marker.
void WrapPositionRun();

/// The tags of the line at |index| in `Lines`, found in one pass over the
/// line however often the walk and the wrapper ask between two edits.
LineTags TagsAt(int32_t index);

/// The main block's walk over `Lines`, from `LineIndex` on: follows the
/// figure tags of each line from the second one on, hands each line outside
/// a figure to WrapPositionRun, and settles every line of `Lines`. Defined
/// beside the program's entry point; declared here so that the walk can also
/// run in memory.
void WalkLines();

#endif  // ORVO_FIGWRAP_TOOLS_H_
