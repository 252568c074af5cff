// The edits that host macros make to the loaded parameter file, by key and
// by position. They work on ParamLines and ParamEntries in memory, keep the
// two lists in step and expect a loaded file (FileLoaded); fetching the
// macro arguments is the exported functions' part.
#ifndef ORVO_PARAMETER_LINE_EDITS_H_
#define ORVO_PARAMETER_LINE_EDITS_H_

#include <cstdint>

#include "common/text.h"

/// The position of the first record whose IndexStr equals |key| without
/// regard to case, or -1. A key that begins with "//" is compared without
/// them, trimmed. CurrentEntry is set to each record visited, so on a match
/// it is the matching record (ModLineValue relies on that); with no records
/// it is left alone.
int32_t FindEntryIndex(TextView key);

/// The key FindEntryIndex compares for |key|: without a leading "//" and
/// then trimmed; any other key unchanged.
Text LookupKey(TextView key);

/// Inserts |line| directly before the line whose key is |id| (the first line
/// included); changes nothing when no line has that key. Shows "ID String is
/// empty" for an empty |id|.
void AddLineBeforeKey(TextView id, TextView line);

/// Inserts |line| after the first |position| lines; a position above the
/// number of lines appends it. Changes nothing for a position below 1.
void AddLineAtPosition(int32_t position, TextView line);

/// Gives the line whose key is |id| the value |value|, or appends a line
/// "id=value" when no line has that key; NewLinePrefix goes in front of the
/// line either way. Shows "ID String is empty" for an empty |id|.
void ModLineValue(TextView id, TextView value);

#endif  // ORVO_PARAMETER_LINE_EDITS_H_
