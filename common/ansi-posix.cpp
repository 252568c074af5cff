// Linux has no system ANSI code page of its own; the tools use the one
// Windows uses where their files come from, Windows-1252.
#include <cstdint>
#include <cstring>

#include "common/ansi.h"

Text AnsiToText(std::string_view bytes) { return Cp1252ToText(bytes); }

std::string TextToAnsi(TextView text) { return TextToCp1252(text); }

size_t DecodeAnsiInto(std::string_view bytes, char16_t* out, bool, size_t* consumed) {
  const char16_t* table = Cp1252DecodeTable();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  size_t i = 0;
  // Most of an NC file is ASCII, which maps to itself: widen eight bytes at
  // a time where none has its high bit set.
  while (i + 8 <= size) {
    uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    if ((word & 0x8080808080808080ull) == 0) {
      for (size_t k = 0; k < 8; ++k) out[i + k] = p[i + k];
    } else {
      for (size_t k = 0; k < 8; ++k) out[i + k] = table[p[i + k]];
    }
    i += 8;
  }
  for (; i < size; ++i) out[i] = table[p[i]];
  *consumed = bytes.size();
  return bytes.size();
}

size_t EncodeAnsiInto(TextView text, char* out) { return EncodeCp1252Into(text, out); }
