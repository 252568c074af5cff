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

/// One parsed line of the parameter file: where its separator stands in the
/// line as loaded, and a view of that text, from which the record's texts are
/// read when asked for: 16 bytes a line. A record made by LoadFile views the
/// line in ParamLines until the line is changed (see DetachEntry); the
/// record of a line that ModLine appends views texts kept for it
/// (KeepEntryText).
class AIndexEntry {
 public:
  AIndexEntry() = default;

  /// A record of |line| with its separator at |separator| (1-based; 0 for
  /// none). It views |line|, which must outlive it or be detached from it.
  AIndexEntry(TextView line, uint32_t separator);
  /// The record of a line that ModLine appends: kind "=", no comment, and
  /// the leading text and key given in |texts|, the leading text's
  /// |leading_size| characters followed by the key. It views |texts|, which
  /// must outlive it.
  static AIndexEntry Appended(TextView texts, size_t leading_size);

  /// The line up to and including its separator; empty without separator.
  TextView LeadingStr() const;
  /// Empty, or ";" and the comment text (at most 511 characters of it).
  Text CommentStr() const;
  /// Where CommentStr is set, the line's whole text after the ";" that starts
  /// its comment, as loaded; empty otherwise. ModLine writes this back, not
  /// the text after the last ";" of the line's current text, where the ";"
  /// of an earlier rebuild would count as the last one.
  TextView CommentTail() const;
  /// The key: trimmed, lower-cased, without a leading "//"; empty without
  /// separator.
  Text IndexStr() const;
  /// Puts IndexStr into |key|, reusing its storage.
  void IndexStrInto(Text* key) const;
  /// Never filled.
  TextView AdditionalValueStr() const { return TextView(); }
  /// The separator: 0 none, 1 "=", 2 ":".
  int32_t iType() const;

  /// The text the record views (for a copy that outlives it).
  TextView Viewed() const { return TextView(text(), size_); }
  /// The same record viewing |copy|, an equal text elsewhere.
  AIndexEntry ViewingCopy(TextView copy) const;

 private:
  // The line (or, appended, the leading text and the key), with bit 0 set for
  // an appended record: a char16_t is never at an odd address.
  const char16_t* text() const {
    return reinterpret_cast<const char16_t*>(text_ & ~uintptr_t{1});
  }
  bool appended() const { return (text_ & 1) != 0; }
  // The start of the comment text after the ";" that starts it (0-based),
  // or 0 for a line without comment.
  size_t CommentStart() const;

  uintptr_t text_ = 0;
  uint32_t size_ = 0;
  uint32_t separator_ = 0;  // 1-based, 0 none; appended: LeadingStr's size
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

/// A new record, a copy of |entry|. It lives until a later ReleaseEntries
/// finds it unreachable, so a pointer to it never dangles while it is in
/// ParamEntries or CurrentEntry.
AIndexEntry* NewEntry(const AIndexEntry& entry = AIndexEntry());

/// |count| new records with empty texts, side by side, living as those of
/// NewEntry do: one allocation for all the records of a load.
AIndexEntry* NewEntries(size_t count);

/// A copy of |text| that lives as long as the records made since the last
/// ReleaseEntries, for records to view.
TextView KeepEntryText(TextView text);

/// Makes |entry| view a copy of its text of its own, so that the line it
/// was read from may change.
void DetachEntry(AIndexEntry* entry);

/// Empties ParamEntries and releases every record and kept text that nothing
/// can reach any more: all but CurrentEntry, which keeps its texts (in a copy
/// of its own) and stays valid until it is replaced. LoadFile calls it before
/// it replaces the lines.
void ReleaseEntries();

/// Inserts |line| into ParamLines and |entry| into ParamEntries, both at
/// |index| (0..count), and makes |entry| the CurrentEntry. On failure (out of
/// memory) throws and leaves both lists as they were.
void InsertLineWithEntry(size_t index, TextView line, AIndexEntry* entry);

#endif  // ORVO_PARAMETER_PARAM_STATE_H_
