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
  line += entry.LeadingStr();
  line += u' ';
  line += value;
  // The comment comes from the line as loaded, the character that
  // CommentStr leaves out included, so that it comes through any number of
  // rebuilds in one load, and saves and loads, unchanged. CommentTail is
  // empty exactly where CommentStr is.
  const TextView comment = entry.CommentTail();
  if (!comment.empty()) {
    line += u" ;";
    line += comment;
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
  Text index_str;
  for (size_t i = 0; i < ParamEntries->size(); ++i) {
    CurrentEntry = (*ParamEntries)[i];
    CurrentEntry->IndexStrInto(&index_str);
    if (KeysEqualIgnoringCase(index_str, wanted)) return static_cast<int32_t>(i);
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
    Text line = RebuildLine(*CurrentEntry, ParamLines->Get(index), value);
    // The record views its line as loaded until that changes; from now on
    // it views a copy of its own, from which every later rebuild comes.
    const TextView viewed = CurrentEntry->Viewed();
    if (!viewed.empty() && viewed.data() == ParamLines->Get(index).data()) {
      DetachEntry(CurrentEntry);
    }
    ParamLines->Put(index, line);
    return;
  }

  Text line = *NewLinePrefix;
  line += id;
  line += u'=';
  line += value;
  // The record lets a further ModLine with the same id in this load find the
  // appended line and rebuild it instead of appending another.
  const Text texts = Text(id) + u'=' + LookupKey(key);
  AIndexEntry* entry =
      NewEntry(AIndexEntry::Appended(KeepEntryText(texts), id.size() + 1));
  InsertLineWithEntry(ParamLines->Count(), line, entry);
}
