// Linux has no system ANSI code page of its own; the tools use the one
// Windows uses where their files come from, Windows-1252.
#include "common/ansi.h"

Text AnsiToText(std::string_view bytes) { return Cp1252ToText(bytes); }

std::string TextToAnsi(TextView text) { return TextToCp1252(text); }

size_t DecodeAnsiInto(std::string_view bytes, char16_t* out, bool, size_t* consumed) {
  const char16_t* table = Cp1252DecodeTable();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  size_t i = 0;
  while (i < size) {
    // Most of an NC file is ASCII, which maps to itself.
    i += WidenAscii(bytes.substr(i), out + i);
    for (; i < size && p[i] >= 0x80; ++i) out[i] = table[p[i]];
  }
  *consumed = bytes.size();
  return bytes.size();
}

const char16_t* AnsiByteTable() { return Cp1252DecodeTable(); }

size_t EncodeAnsiInto(TextView text, char* out) { return EncodeCp1252Into(text, out); }

// Windows-1252 as Windows maps it gives every byte a character of its own.
bool AnsiKeepsEveryByte() { return true; }
