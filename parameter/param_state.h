// The state of the parameter library: one parameter file held as a line list
// and a parallel list of parsed line records, kept in globals for as long as
// the library stays loaded.
#ifndef ORVO_PARAMETER_PARAM_STATE_H_
#define ORVO_PARAMETER_PARAM_STATE_H_

#include <cstdint>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"

class TOrvoApi;

/// One parsed line of the parameter file.
struct AIndexEntry {
  Text LeadingStr;          // the line up to and including its separator
  Text CommentStr;          // empty, or ";" and the comment text
  Text IndexStr;            // the key: trimmed, lower-cased, without "//"
  Text AdditionalValueStr;  // never filled
  int32_t iType = 0;        // separator: 0 none, 1 "=", 2 ":"
  // Where CommentStr is set: the line's whole text after the ";" that
  // starts its comment, as loaded. ModLine writes it back from here, not
  // from the line's current text, where a ";" of its own rebuild would
  // count as the last one.
  Text CommentTail;
};

// The lists and texts are made by the load step and never destroyed: on
// Linux the C++ destructors of a library's globals run before its unload
// step at process exit, and the unload step must still find them.

/// The lines of the loaded parameter file.
extern LineList* ParamLines;
/// Record i describes line i of ParamLines.
extern std::vector<AIndexEntry*>* ParamEntries;
/// The record last made or visited; null until the first one.
extern AIndexEntry* CurrentEntry;
/// Put in front of every line ModLine writes: empty or ">> ".
extern Text* NewLinePrefix;
/// The path LoadFile was last given; SaveFile writes there.
extern Text* ParamFileName;
/// Whether the last LoadFile read a file of at least one line.
extern bool FileLoaded;
/// Whether the last LoadFile was asked for the ">> " marker.
extern bool MarkerWanted;
/// The host function table the last LoadFile made; null before.
extern TOrvoApi* HostApi;

/// The load step: makes the empty lists and texts (once; later calls do
/// nothing).
void CreateParamState();

/// The unload step: empties NewLinePrefix and ParamFileName; nothing is saved
/// and nothing released.
void ClearParamTexts();

/// A new record with empty texts and iType 0. The library keeps every record
/// it makes until it is unloaded, so a pointer to one never dangles.
AIndexEntry* NewEntry();

/// Inserts |line| into ParamLines and |entry| into ParamEntries, both at
/// |index| (0..count), and makes |entry| the CurrentEntry. On failure (out of
/// memory) throws and leaves both lists as they were.
void InsertLineWithEntry(size_t index, TextView line, AIndexEntry* entry);

#endif  // ORVO_PARAMETER_PARAM_STATE_H_
