#include "parameter/line_edits.h"

#include "common/message_box.h"
#include "parameter/key_compare.h"
#include "parameter/param_state.h"

namespace {

const char16_t kEmptyIdMessage[] = u"ID String is empty";

// The line of |entry| rebuilt with |value|; |old_line| is the line's current
// text, which decides only whether a closing ";" is written.
Text RebuildLine(const AIndexEntry& entry, TextView old_line, TextView value) {
  Text line = *NewLinePrefix;
  line += entry.LeadingStr;
  line += u' ';
  line += value;
  if (!entry.CommentStr.empty()) {
    // The comment comes from the text kept at load, the character that
    // CommentStr leaves out included, so that it comes through any number
    // of rebuilds in one load, and saves and loads, unchanged.
    line += u" ;";
    line += entry.CommentTail;
  }
  TextView trimmed = TrimView(old_line);
  if (!trimmed.empty() && trimmed.back() == u';') line += u';';
  return line;
}

}  // namespace

Text LookupKey(TextView key) {
  if (key.substr(0, 2) != u"//") return Text(key);
  return Trim(key.substr(2));
}

int32_t FindEntryIndex(TextView key) {
  if (ParamEntries->empty()) return -1;
  Text wanted = LookupKey(key);
  for (size_t i = 0; i < ParamEntries->size(); ++i) {
    CurrentEntry = (*ParamEntries)[i];
    if (KeysEqualIgnoringCase(CurrentEntry->IndexStr, wanted)) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void AddLineBeforeKey(TextView id, TextView line) {
  if (id.empty()) {
    ShowMessage(kEmptyIdMessage);
    return;
  }
  int32_t position = FindEntryIndex(LowerCaseAscii(id));
  // A key on the first line gets its line before it like any other.
  if (position < 0) return;
  InsertLineWithEntry(static_cast<size_t>(position), line, NewEntry());
}

void AddLineAtPosition(int32_t position, TextView line) {
  if (position <= 0) return;
  // A position past the end appends, as the position equal to the count does.
  size_t index = static_cast<size_t>(position);
  if (index > ParamLines->Count()) index = ParamLines->Count();
  InsertLineWithEntry(index, line, NewEntry());
}

void ModLineValue(TextView id, TextView value) {
  if (id.empty()) {
    ShowMessage(kEmptyIdMessage);
    return;
  }
  Text key = LowerCaseAscii(id);
  int32_t position = FindEntryIndex(key);
  if (position >= 0) {
    // A match leaves CurrentEntry on the matching record (FindEntryIndex
    // sets it to each record it visits and stops there): the rebuild reads
    // that record's pieces through it.
    size_t index = static_cast<size_t>(position);
    ParamLines->Put(index, RebuildLine(*CurrentEntry, ParamLines->Get(index), value));
    return;
  }

  Text line = *NewLinePrefix;
  line += id;
  line += u'=';
  line += value;
  // The record lets a further ModLine with the same id in this load find the
  // appended line and rebuild it instead of appending another.
  AIndexEntry* entry = NewEntry();
  entry->IndexStr = LookupKey(key);
  entry->LeadingStr = Text(id) + u'=';
  entry->iType = 1;
  InsertLineWithEntry(ParamLines->Count(), line, entry);
}
