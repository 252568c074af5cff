// Linux keeps the profile file itself, by the same rules as Windows.
#include "common/files.h"
#include "common/settings_file.h"
#include "common/text_file.h"

Text SettingsFile::ReadString(TextView section, TextView key, TextView fallback) const {
  LineList lines;
  std::string error;
  Text value;
  // A missing file, one that cannot be loaded, and a missing section or key all give the fallback.
  // The read error itself is dropped here.
  if (!FileExists(path_) || !LoadTextFile(path_, &lines, &error) ||
      !FindProfileValue(lines, section, key, &value)) {
    return Text(fallback);
  }
  return value;
}

bool SettingsFile::WriteString(TextView section, TextView key, TextView value,
                               std::string* error) {
  LineList lines;
  // With no file the list starts empty, so the first write creates the file holding just that
  // section and key.
  if (FileExists(path_) && !LoadTextFile(path_, &lines, error)) return false;
  SetProfileValue(&lines, section, key, value);
  return SaveTextFile(path_, lines, error, Durability::kNoFlush);
}
