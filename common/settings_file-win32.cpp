/*
 * Reads and writes settings through the Windows profile API. Each view is copied into an owned
 * Text before it is handed to the API.
 */
#include <vector>

#include "common/settings_file.h"
#include "common/windows_api.h"

namespace {

Text Terminated(TextView text) { return Text(text); }

}  // namespace

Text SettingsFile::ReadString(TextView section, TextView key, TextView fallback) const {
  Text section_z = Terminated(section), key_z = Terminated(key),
       fallback_z = Terminated(fallback);
  // GetPrivateProfileStringW returns the copied length without the terminating null. A result of
  // 2047 in 2048 slots counts as possibly cut, so the buffer doubles to 4096, then to 8192 and so
  // on, and the read runs again until the value fits with room to spare.
  std::vector<wchar_t> buffer(2048);
  for (;;) {
    DWORD length = GetPrivateProfileStringW(
        WidePath(section_z), WidePath(key_z), WidePath(fallback_z), buffer.data(),
        static_cast<DWORD>(buffer.size()), WidePath(path_));
    // A full buffer may have cut the value: try again with more room.
    if (length + 1 < buffer.size()) {
      return Text(reinterpret_cast<const char16_t*>(buffer.data()), length);
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool SettingsFile::WriteString(TextView section, TextView key, TextView value,
                               std::string* error) {
  Text section_z = Terminated(section), key_z = Terminated(key),
       value_z = Terminated(value);
  // The API creates the file, the section or the key as needed. On failure, the error text names
  // the path along with the system's message for GetLastError.
  if (WritePrivateProfileStringW(WidePath(section_z), WidePath(key_z), WidePath(value_z),
                                 WidePath(path_))) {
    return true;
  }
  *error = "WritePrivateProfileStringW(" + TextToUtf8(path_) +
           "): " + SystemErrorText(GetLastError());
  return false;
}
