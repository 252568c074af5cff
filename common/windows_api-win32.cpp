/*
 * Turns two Win32 queries into the program's own strings: an error code's system message as UTF-8,
 * and a module's file path as Text, asked again with more room until it fits.
 */
#include <vector>

#include "common/windows_api.h"

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // With no system text the caller still gets readable text, such as "error 87" for code 87.
  if (length == 0 || buffer == nullptr) return "error " + std::to_string(code);
  Text text(reinterpret_cast<const char16_t*>(buffer), length);
  LocalFree(buffer);
  // Strips trailing line ends, blanks and periods, so a message ending in ".\r\n" loses all three
  // characters.
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' ||
                           text.back() == u' ' || text.back() == u'.')) {
    text.pop_back();
  }
  return TextToUtf8(text);
}

Text ModuleFileName(HMODULE module) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length =
        GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return Text();
    // A full buffer may have cut the path: try again with more room.
    if (length < buffer.size()) {
      return Text(reinterpret_cast<const char16_t*>(buffer.data()), length);
    }
    // Doubling from MAX_PATH (260) gives 520, then 1040, until the path no longer fills the
    // buffer.
    buffer.resize(buffer.size() * 2);
  }
}
