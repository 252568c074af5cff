/*
 * Parses a parameter file line into an AIndexEntry that stores only a tagged pointer to the line,
 * its size and the separator position. LeadingStr, CommentStr, CommentTail, IndexStr and iType
 * slice the viewed text again on every call. Records from Appended, flagged in bit 0 of the
 * pointer, hold the leading text followed by the key, and never have a comment.
 */
#include "parameter/param_line.h"

#include <stdexcept>

// Each search after a hit starts at result + 2. In "a;;;b" the hits are 2 and 4, so the result is
// 4 and the ";" at 3 is passed over.
int32_t LastSubstringPos(TextView SubStr, TextView S) {
  int32_t result = 0;
  int32_t found = Pos(SubStr, S, 1);
  while (found > 0) {
    result = found;
    // Two on, not one: a ";" right after a hit is passed over.
    found = Pos(SubStr, S, result + 2);
  }
  return result;
}

// "=" wins wherever it stands: "Mode: a=b" gives 8, not 5. at + 1 turns the 0-based index into a
// 1-based position, so 0 can mean none.
uint32_t SeparatorPos(TextView line) {
  size_t at = line.find(u'=');
  if (at == TextView::npos) at = line.find(u':');
  return at == TextView::npos ? 0 : static_cast<uint32_t>(at + 1);
}

void ParseParamLine(TextView line, AIndexEntry* entry) {
  // Checked here because the constructor narrows the size to 32 bits.
  if (line.size() > UINT32_MAX) throw std::length_error("a line is too long");
  *entry = AIndexEntry(line, SeparatorPos(line));
}

// ---------------------------------------------------------------- records

namespace {

// The bounds [begin, end) of |text| without its leading and trailing
// characters of code 32 or less, as Trim takes them off.
void TrimBounds(TextView text, size_t* begin, size_t* end) {
  *begin = 0;
  *end = text.size();
  while (*begin < *end && text[*begin] <= u' ') ++*begin;
  while (*end > *begin && text[*end - 1] <= u' ') --*end;
}

}  // namespace

AIndexEntry::AIndexEntry(TextView line, uint32_t separator)
    : text_(reinterpret_cast<uintptr_t>(line.data())),
      size_(static_cast<uint32_t>(line.size())),
      separator_(separator) {}

AIndexEntry AIndexEntry::Appended(TextView texts, size_t leading_size) {
  AIndexEntry entry(texts, static_cast<uint32_t>(leading_size));
  entry.text_ |= 1;
  return entry;
}

AIndexEntry AIndexEntry::ViewingCopy(TextView copy) const {
  AIndexEntry entry = *this;
  // The appended bit is carried over, so the copy is read exactly as the original is.
  entry.text_ = reinterpret_cast<uintptr_t>(copy.data()) | (text_ & 1);
  return entry;
}

TextView AIndexEntry::LeadingStr() const { return Viewed().substr(0, separator_); }

size_t AIndexEntry::CommentStart() const {
  if (separator_ == 0 || appended()) return 0;
  const TextView line = Viewed();
  const int32_t semicolon = LastSubstringPos(u";", line);
  // Only a ";" behind the separator starts a comment, and its text begins
  // at the second character after it.
  const size_t start = static_cast<size_t>(semicolon) + 1;
  // semicolon is 0 when there is no ";", so the first test covers that case too. A ";" before the
  // separator, as in "Note;x=1", starts no comment. In "Rate=5 ;x" start is 9, the line's size, so
  // nothing is left.
  if (static_cast<uint32_t>(semicolon) <= separator_ || start >= line.size()) return 0;
  return start;
}

Text AIndexEntry::CommentStr() const {
  const size_t start = CommentStart();
  if (start == 0) return Text();
  const TextView text = Viewed().substr(start, kMaxCommentLength);
  Text comment;
  comment.reserve(text.size() + 1);
  comment.push_back(u';');
  comment.append(text);
  return comment;
}

TextView AIndexEntry::CommentTail() const {
  const size_t start = CommentStart();
  if (start == 0) return TextView();
  // Starts one character before CommentStr's text, so the character right after ";" is kept, and
  // the tail is not cut.
  return Viewed().substr(start - 1);
}

void AIndexEntry::IndexStrInto(Text* key) const {
  key->clear();
  if (separator_ == 0) return;
  if (appended()) {
    key->assign(Viewed().substr(separator_));
    return;
  }
  size_t begin = 0;
  size_t end = 0;
  const TextView before = Viewed().substr(0, separator_ - 1);
  TrimBounds(before, &begin, &end);
  key->assign(before.substr(begin, end - begin));
  for (char16_t& c : *key) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
  if (key->compare(0, 2, u"//") == 0) {
    // Trailing blanks are erased before leading ones, so begin and end, counted after the "//",
    // still point right. Only one "//" is taken off: "////name" keys as "//name".
    TrimBounds(TextView(*key).substr(2), &begin, &end);
    key->erase(2 + end);
    key->erase(0, 2 + begin);
  }
}

Text AIndexEntry::IndexStr() const {
  Text key;
  IndexStrInto(&key);
  return key;
}

int32_t AIndexEntry::iType() const {
  if (separator_ == 0) return 0;
  if (appended()) return 1;
  return text()[separator_ - 1] == u'=' ? 1 : 2;
}
