#include "common/ansi.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of the code page equals
// Latin-1. The five bytes Windows leaves unassigned map to the C1 controls
// of the same number, as Windows' own conversion does.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Windows writes a letter of Latin Extended-A that the code page lacks as
// its best fit, mostly the base letter (Đ as Ð), not as "?"; "?" marks the
// ones without.
constexpr char kLatinExtendedABaseLetters[] =
    "AaAaAaCcCcCcCcDd"
    "\xD0"
    "dEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKk?LlLlLl??LlNnNnNn???OoOoOo??"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz?";

// Character to byte for the whole code page, built once.
const std::array<int16_t, 0x10000>& EncodeTable() {
  static const std::array<int16_t, 0x10000> table = [] {
    std::array<int16_t, 0x10000> t;
    t.fill(-1);
    for (int byte = 0; byte < 256; ++byte) {
      t[Cp1252ByteToChar(static_cast<unsigned char>(byte))] = static_cast<int16_t>(byte);
    }
    for (char16_t c = 0x100; c < 0x180; ++c) {
      unsigned char base =
          static_cast<unsigned char>(kLatinExtendedABaseLetters[c - 0x100]);
      if (t[c] < 0 && base != '?') t[c] = static_cast<int16_t>(base);
    }
    return t;
  }();
  return table;
}

}  // namespace

char16_t Cp1252ByteToChar(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

const char16_t* Cp1252DecodeTable() {
  static const auto table = [] {
    std::array<char16_t, 256> t;
    for (int byte = 0; byte < 256; ++byte) {
      t[byte] = Cp1252ByteToChar(static_cast<unsigned char>(byte));
    }
    return t;
  }();
  return table.data();
}

Text Cp1252ToText(std::string_view bytes) {
  Text result(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    result[i] = Cp1252ByteToChar(static_cast<unsigned char>(bytes[i]));
  }
  return result;
}

size_t EncodeCp1252Into(TextView text, char* p) {
  const auto& table = EncodeTable();
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    // ASCII maps to itself, many units at a time.
    i += NarrowAscii(text.substr(i), p + i);
    for (; i < size && text[i] >= 0x80; ++i) {
      const int16_t byte = table[text[i]];
      p[i] = byte < 0 ? '?' : static_cast<char>(byte);
    }
  }
  return size;
}

std::string TextToCp1252(TextView text) {
  std::string result(text.size(), '\0');
  EncodeCp1252Into(text, result.data());
  return result;
}
