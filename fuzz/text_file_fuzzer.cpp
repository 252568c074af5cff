// The text file's decode and encode on any bytes. Encoding an unchanged list
// gives back the input's bytes with only the line ends normalised: every CR,
// LF and CR LF becomes CR LF, and a last line without an end gets one. The
// normalisation is made on the encoding's own units (bytes, or UTF-16 units
// after the mark), so it is independent of the decoder; a UTF-16 file of odd
// length keeps its last byte after the last line end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/line_list.h"
#include "common/text_file.h"
#include "fuzz/fuzz_check.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// |units| with every line end as CR LF and a CR LF after a last line that
// has none.
template <typename Unit>
std::basic_string<Unit> NormaliseLineEnds(const std::basic_string<Unit>& units) {
  std::basic_string<Unit> out;
  const Unit cr = 13;
  const Unit lf = 10;
  bool line_open = false;
  for (size_t i = 0; i < units.size(); ++i) {
    const Unit u = units[i];
    if (u != cr && u != lf) {
      out += u;
      line_open = true;
      continue;
    }
    out += cr;
    out += lf;
    line_open = false;
    if (u == cr && i + 1 < units.size() && units[i + 1] == lf) ++i;
  }
  if (line_open) {
    out += cr;
    out += lf;
  }
  return out;
}

// What encoding the decoded list of |bytes| must give back.
std::string Expected(std::string_view bytes) {
  std::string_view mark;
  bool utf16 = false;
  bool big_endian = false;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    mark = bytes.substr(0, 3);
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    mark = bytes.substr(0, 2);
    utf16 = true;
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    mark = bytes.substr(0, 2);
    utf16 = true;
    big_endian = true;
  }
  const std::string_view body = bytes.substr(mark.size());
  std::string out(mark);
  if (!utf16) return out + NormaliseLineEnds(std::string(body));

  std::u16string units;
  for (size_t i = 0; i + 1 < body.size(); i += 2) {
    const unsigned first = static_cast<unsigned char>(body[i]);
    const unsigned second = static_cast<unsigned char>(body[i + 1]);
    units +=
        static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  for (char16_t u : NormaliseLineEnds(units)) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  }
  if (body.size() % 2 == 1) out += body.back();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LineList lines;
  DecodeTextFile(bytes, &lines);
  const std::string encoded = EncodeTextFile(lines);
  FUZZ_CHECK_EQ(encoded, Expected(bytes));

  // The written file reads back as the same lines in the same encoding.
  LineList again;
  DecodeTextFile(encoded, &again);
  FUZZ_CHECK(again.encoding() == lines.encoding());
  FUZZ_CHECK_EQ(again.Count(), lines.Count());
  for (size_t i = 0; i < lines.Count(); ++i) FUZZ_CHECK_EQ(again.Get(i), lines.Get(i));
  FUZZ_CHECK_EQ(EncodeTextFile(again), encoded);
  return 0;
}
