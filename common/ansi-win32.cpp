#include "common/ansi.h"
#include "common/windows_api.h"

namespace {

// MultiByteToWideChar and WideCharToMultiByte count in int: convert in
// pieces well below that.
constexpr size_t kPiece = size_t{1} << 28;

}  // namespace

size_t DecodeAnsiInto(std::string_view bytes, char16_t* out, bool at_end,
                      size_t* consumed) {
  size_t done = 0;
  size_t produced = 0;
  while (done < bytes.size()) {
    size_t piece = bytes.size() - done;
    if (piece > kPiece) piece = kPiece;
    bool last_piece = done + piece == bytes.size();
    // A lead byte at the very end waits for its second byte. Whether the
    // last byte is a lead byte is only certain counting from a character
    // start, so count the lead bytes in the run that ends the piece.
    if (!last_piece || !at_end) {
      size_t run = 0;
      while (run < piece &&
             IsDBCSLeadByte(static_cast<BYTE>(bytes[done + piece - 1 - run]))) {
        ++run;
      }
      if (run % 2 == 1) --piece;
      if (piece == 0) break;
    }
    int written = MultiByteToWideChar(
        CP_ACP, 0, bytes.data() + done, static_cast<int>(piece),
        reinterpret_cast<wchar_t*>(out + produced), static_cast<int>(piece));
    if (written > 0) produced += static_cast<size_t>(written);
    done += piece;
  }
  *consumed = done;
  return produced;
}

Text AnsiToText(std::string_view bytes) {
  Text result(bytes.size(), u'\0');
  size_t consumed = 0;
  result.resize(DecodeAnsiInto(bytes, result.data(), true, &consumed));
  return result;
}

// The code page is Windows' choice and may have characters of two bytes;
// MultiByteToWideChar decodes it.
const char16_t* AnsiByteTable() { return nullptr; }

size_t EncodeAnsiInto(TextView text, char* out) {
  // Every ANSI code page of Windows writes ASCII as itself, so a line of
  // ASCII needs no call into the system.
  size_t done = NarrowAscii(text, out);
  size_t produced = done;
  while (done < text.size()) {
    size_t piece = text.size() - done;
    if (piece > kPiece) piece = kPiece;
    const wchar_t* source = reinterpret_cast<const wchar_t*>(text.data() + done);
    int written =
        WideCharToMultiByte(CP_ACP, 0, source, static_cast<int>(piece), out + produced,
                            static_cast<int>(piece * 4), nullptr, nullptr);
    if (written > 0) produced += static_cast<size_t>(written);
    done += piece;
  }
  return produced;
}

bool AnsiKeepsEveryByte() {
  static const bool keeps = [] {
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 1) return false;
    for (int byte = 0; byte < 256; ++byte) {
      const char in = static_cast<char>(byte);
      wchar_t unit = 0;
      char out[4];
      if (MultiByteToWideChar(CP_ACP, 0, &in, 1, &unit, 1) != 1) return false;
      if (WideCharToMultiByte(CP_ACP, 0, &unit, 1, out, sizeof out, nullptr, nullptr) !=
              1 ||
          out[0] != in) {
        return false;
      }
    }
    return true;
  }();
  return keeps;
}

std::string TextToAnsi(TextView text) {
  std::string result(text.size() * 4, '\0');
  result.resize(EncodeAnsiInto(text, result.data()));
  return result;
}
