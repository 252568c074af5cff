// The settings file beside a program's executable: section, key and a
// default per key, read and written as Windows' profile files are.
#ifndef ORVO_COMMON_SETTINGS_FILE_H_
#define ORVO_COMMON_SETTINGS_FILE_H_

#include <cstdint>
#include <string>

#include "common/line_list.h"
#include "common/text.h"

class SettingsFile {
 public:
  explicit SettingsFile(Text path) : path_(std::move(path)) {}

  /// The settings file of the running executable: its path with ".ini".
  static SettingsFile ForExecutable();

  const Text& path() const { return path_; }
  /// Whether the settings file exists.
  bool Exists() const;

  /// Whether the settings can be read: true when the file is missing (the
  /// defaults apply); false with |error| set when it exists but cannot be
  /// read, so that its settings are not silently taken for defaults.
  bool CanBeRead(std::string* error) const;

  /// The value of |key| in |section| with blanks around it removed, or
  /// |fallback| when the file, the section or the key is missing.
  Text ReadString(TextView section, TextView key, TextView fallback) const;

  /// The value read as a whole 32-bit integer (see ParseInt32), or
  /// |fallback| when it is missing, empty, malformed or out of range.
  int32_t ReadInteger(TextView section, TextView key, int32_t fallback) const;

  /// Sets |key| of |section| to |value|, creating the file, the section or
  /// the key as needed. On failure fills |error|.
  bool WriteString(TextView section, TextView key, TextView value, std::string* error);
  bool WriteInteger(TextView section, TextView key, int32_t value, std::string* error);

 private:
  Text path_;
};

// The profile-file rules over a list of lines, shared by the platforms that
// keep the file themselves. Sections and keys match without regard to ASCII
// case, blanks around keys and values do not count, and the first matching
// section and key win.

/// Finds |key| in |section| of |lines|; fills |value| and returns true when
/// found.
bool FindProfileValue(const LineList& lines, TextView section, TextView key, Text* value);

/// Sets |key| in |section| of |lines| to |value|, appending the section or
/// the key where missing.
void SetProfileValue(LineList* lines, TextView section, TextView key, TextView value);

#endif  // ORVO_COMMON_SETTINGS_FILE_H_
