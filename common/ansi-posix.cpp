// Linux has no system ANSI code page of its own; the tools use the one
// Windows uses where their files come from, Windows-1252.
#include "common/ansi.h"

Text AnsiToText(std::string_view bytes) { return Cp1252ToText(bytes); }

std::string TextToAnsi(TextView text) { return TextToCp1252(text); }

size_t DecodeAnsiInto(std::string_view bytes, char16_t* out, bool,
                      size_t* consumed) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[i] = Cp1252ByteToChar(static_cast<unsigned char>(bytes[i]));
  }
  *consumed = bytes.size();
  return bytes.size();
}

void AppendAnsi(TextView text, std::string* out) { AppendCp1252(text, out); }
