#include "common/settings_file.h"

#include "common/files.h"
#include "common/number.h"
#include "common/paths.h"
#include "common/text_file.h"

SettingsFile SettingsFile::ForExecutable() {
  return SettingsFile(ChangeExtension(ExecutablePath(), u".ini"));
}

bool SettingsFile::Exists() const { return FileExists(path_); }

bool SettingsFile::CanBeRead(std::string* error) const {
  if (!FileExists(path_)) return true;
  LineList lines;
  return LoadTextFile(path_, &lines, error);
}

int32_t SettingsFile::ReadInteger(TextView section, TextView key,
                                  int32_t fallback) const {
  Text value = ReadString(section, key, u"");
  int32_t number = fallback;
  if (!ParseInt32(value, &number)) return fallback;
  return number;
}

bool SettingsFile::WriteInteger(TextView section, TextView key, int32_t value,
                                std::string* error) {
  return WriteString(section, key, IntToText(value), error);
}

namespace {

bool SameName(TextView a, TextView b) { return LowerCaseAscii(a) == LowerCaseAscii(b); }

// The name of a "[section]" line, or false when the line is none. As
// Windows reads it, a "[" line without "]" starts no section: it is a line
// of the section before it, and so are the lines after it.
bool SectionName(TextView line, TextView* name) {
  TextView trimmed = TrimView(line);
  if (trimmed.empty() || trimmed.front() != u'[') return false;
  size_t close = trimmed.find(u']');
  if (close == TextView::npos) return false;
  *name = TrimView(trimmed.substr(1, close - 1));
  return true;
}

// Splits a "key=value" line; false when the line has no "=". As Windows
// reads it, a value in one pair of double or single quotes loses them.
bool KeyAndValue(TextView line, TextView* key, TextView* value) {
  size_t equals = line.find(u'=');
  if (equals == TextView::npos) return false;
  *key = TrimView(line.substr(0, equals));
  *value = TrimView(line.substr(equals + 1));
  if (value->size() >= 2 && (value->front() == u'"' || value->front() == u'\'') &&
      value->back() == value->front()) {
    *value = value->substr(1, value->size() - 2);
  }
  return true;
}

// Index of the first line of |section|'s body, or lines.Count() + 1 when the
// section is missing.
size_t FindSection(const LineList& lines, TextView section) {
  for (size_t i = 0; i < lines.Count(); ++i) {
    TextView name;
    if (SectionName(lines.Get(i), &name) && SameName(name, section)) return i + 1;
  }
  return lines.Count() + 1;
}

}  // namespace

bool FindProfileValue(const LineList& lines, TextView section, TextView key,
                      Text* value) {
  for (size_t i = FindSection(lines, section); i < lines.Count(); ++i) {
    TextView name;
    if (SectionName(lines.Get(i), &name)) return false;
    TextView line_key, line_value;
    if (KeyAndValue(lines.Get(i), &line_key, &line_value) && SameName(line_key, key)) {
      *value = Text(line_value);
      return true;
    }
  }
  return false;
}

void SetProfileValue(LineList* lines, TextView section, TextView key, TextView value) {
  size_t body = FindSection(*lines, section);
  if (body > lines->Count()) {
    lines->Append(u"[" + Text(section) + u"]");
    lines->Append(Text(key) + u"=" + Text(value));
    return;
  }
  size_t insert_at = body;  // after the section's last non-blank line
  for (size_t i = body; i < lines->Count(); ++i) {
    TextView name;
    if (SectionName(lines->Get(i), &name)) break;
    TextView line_key, line_value;
    if (KeyAndValue(lines->Get(i), &line_key, &line_value) && SameName(line_key, key)) {
      lines->Put(i, Text(line_key) + u"=" + Text(value));
      return;
    }
    if (!TrimView(lines->Get(i)).empty()) insert_at = i + 1;
  }
  lines->Insert(insert_at, Text(key) + u"=" + Text(value));
}
