// The parameter line parse on any line, against the parse steps written out
// with the standard library's own search, and LastSubstringPos against the
// search chain it describes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "parameter/param_line.h"
#include "parameter/param_state.h"

namespace {

// 1-based position of the first |needle| at or after |from|, 0 for none.
int32_t Find(const Text& needle, const Text& haystack, int32_t from) {
  if (needle.empty() || from < 1) return 0;
  const size_t at = haystack.find(needle, static_cast<size_t>(from) - 1);
  return at == Text::npos ? 0 : static_cast<int32_t>(at) + 1;
}

// Each search starts two positions after the previous hit.
int32_t ReferenceLastPos(const Text& needle, const Text& haystack) {
  int32_t result = 0;
  for (int32_t hit = Find(needle, haystack, 1); hit > 0;
       hit = Find(needle, haystack, result + 2)) {
    result = hit;
  }
  return result;
}

struct ReferenceEntry {
  Text LeadingStr;
  Text CommentStr;
  Text IndexStr;
  int32_t iType = 0;
};

ReferenceEntry ReferenceParse(const Text& line) {
  ReferenceEntry entry;
  int32_t p = Find(u"=", line, 1);
  int32_t kind = 1;
  if (p == 0) {
    p = Find(u":", line, 1);
    kind = p > 0 ? 2 : 0;
  }
  Text comment;
  if (p > 0) {
    const int32_t d = ReferenceLastPos(u";", line);
    if (d > p && static_cast<size_t>(d) + 1 < line.size()) {
      comment = u";" + line.substr(static_cast<size_t>(d) + 1, 511);
    }
    Text key = LowerCaseAscii(Trim(TextView(line).substr(0, static_cast<size_t>(p) - 1)));
    if (key.size() >= 2 && key[0] == u'/' && key[1] == u'/')
      key = Trim(TextView(key).substr(2));
    entry.LeadingStr = line.substr(0, static_cast<size_t>(p));
    entry.IndexStr = key;
  }
  entry.CommentStr = comment;
  entry.iType = kind;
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
  FUZZ_CHECK_EQ(entry.LeadingStr(), expected.LeadingStr);
  FUZZ_CHECK_EQ(entry.IndexStr(), expected.IndexStr);
  FUZZ_CHECK_EQ(entry.CommentStr(), expected.CommentStr);
  FUZZ_CHECK_EQ(entry.iType(), expected.iType);
  FUZZ_CHECK(entry.AdditionalValueStr().empty());
  FUZZ_CHECK(entry.CommentStr().size() <= 512);
  return 0;
}
