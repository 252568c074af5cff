// The parameter line parse and LastSubstringPos on any input, against a
// reference that reads the line format's rule character by character: one
// walk along the line, with no search, trim or case helper of the code under
// test.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "parameter/param_line.h"
#include "parameter/param_state.h"

namespace {

// Whether |needle| stands in |haystack| at index |at| (0-based), unit by unit.
bool StandsAt(const Text& needle, const Text& haystack, size_t at) {
  if (at + needle.size() > haystack.size()) return false;
  for (size_t k = 0; k < needle.size(); ++k) {
    if (haystack[at + k] != needle[k]) return false;
  }
  return true;
}

// The last hit of the chain in which each search begins two positions after
// the previous hit: walk the line, and step two on after a hit, one on
// otherwise. 1-based, 0 for none or an empty needle.
int32_t ReferenceLastPos(const Text& needle, const Text& haystack) {
  if (needle.empty()) return 0;
  int32_t last = 0;
  size_t at = 0;
  while (at < haystack.size()) {
    if (StandsAt(needle, haystack, at)) {
      last = static_cast<int32_t>(at) + 1;
      at += 2;
    } else {
      at += 1;
    }
  }
  return last;
}

// The units of |text| from |begin| to |end| without the units of code 32 or
// less at either end.
Text ReferenceTrim(const Text& text, size_t begin, size_t end) {
  while (begin < end && text[begin] <= 32) ++begin;
  while (end > begin && text[end - 1] <= 32) --end;
  Text result;
  for (size_t i = begin; i < end; ++i) result.push_back(text[i]);
  return result;
}

struct ReferenceEntry {
  Text leading;
  Text comment;
  Text tail;  // the whole text after the comment's ";"
  Text key;
  int32_t kind = 0;
};

ReferenceEntry ReferenceParse(const Text& line) {
  ReferenceEntry entry;
  // The separator: the first "=", or failing that the first ":".
  size_t separator = line.size();
  for (size_t i = 0; i < line.size() && separator == line.size(); ++i) {
    if (line[i] == u'=') {
      separator = i;
      entry.kind = 1;
    }
  }
  for (size_t i = 0; i < line.size() && entry.kind == 0; ++i) {
    if (line[i] == u':') {
      separator = i;
      entry.kind = 2;
    }
  }
  if (entry.kind == 0) return entry;

  for (size_t i = 0; i <= separator; ++i) entry.leading.push_back(line[i]);

  // The key: trimmed, ASCII letters made small, then one leading "//" off
  // and trimmed once more.
  Text key;
  for (char16_t c : ReferenceTrim(line, 0, separator)) {
    key.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
  }
  if (key.size() >= 2 && key[0] == u'/' && key[1] == u'/') {
    key = ReferenceTrim(key, 2, key.size());
  }
  entry.key = key;

  // The comment: after the last ";" of the chain, when that lies behind the
  // separator; it leaves out the unit right after the ";".
  const int32_t semicolon = ReferenceLastPos(u";", line);
  if (semicolon > 0 && static_cast<size_t>(semicolon) - 1 > separator) {
    Text text;
    for (size_t i = static_cast<size_t>(semicolon) + 1;
         i < line.size() && text.size() < 511; ++i) {
      text.push_back(line[i]);
    }
    if (!text.empty()) {
      entry.comment = u";" + text;
      for (size_t i = static_cast<size_t>(semicolon); i < line.size(); ++i) {
        entry.tail.push_back(line[i]);
      }
    }
  }
  return entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string needle_bytes = input.ConsumeRandomLengthString(4);
  const std::string line_bytes = input.ConsumeRemainingBytesAsString();
  const Text needle = Utf8ToText(needle_bytes);
  const Text line = Utf8ToText(line_bytes);

  FUZZ_CHECK_EQ(LastSubstringPos(needle, line), ReferenceLastPos(needle, line));
  FUZZ_CHECK_EQ(LastSubstringPos(u";", line), ReferenceLastPos(u";", line));

  AIndexEntry entry;
  ParseParamLine(line, &entry);
  const ReferenceEntry expected = ReferenceParse(line);
  FUZZ_CHECK_EQ(entry.LeadingStr(), expected.leading);
  FUZZ_CHECK_EQ(entry.IndexStr(), expected.key);
  FUZZ_CHECK_EQ(entry.CommentStr(), expected.comment);
  FUZZ_CHECK_EQ(entry.CommentTail(), expected.tail);
  FUZZ_CHECK_EQ(entry.iType(), expected.kind);
  FUZZ_CHECK(entry.AdditionalValueStr().empty());
  FUZZ_CHECK(entry.CommentStr().size() <= 512);
  return 0;
}
