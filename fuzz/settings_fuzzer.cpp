// The settings reader on any file: the profile lookup against a plain
// reading of its rules, the file-backed ReadString and ReadInteger against
// the lookup and a reference integer reading, and a written value found
// again while the other keys keep theirs.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/ansi.h"
#include "common/line_list.h"
#include "common/number.h"
#include "common/settings_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/number_reference.h"

namespace {

bool SameName(TextView a, TextView b) { return LowerCaseAscii(a) == LowerCaseAscii(b); }

// |value| without one pair of double or single quotes around it, as
// Windows reads a profile value.
Text Unquoted(TextView value) {
  if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') &&
      value.back() == value[0]) {
    return Text(value.substr(1, value.size() - 2));
  }
  return Text(value);
}

// The value of |key| in the first section named |section|: the section runs
// from its "[name]" line to the next line that starts with "[", and the
// first "key=value" line in it whose key matches wins.
std::optional<Text> ReferenceLookup(const LineList& lines, TextView section,
                                    TextView key) {
  bool inside = false;
  bool found_section = false;
  for (TextView line : lines.Lines()) {
    const TextView trimmed = TrimView(line);
    // Only a "[" line with its "]" opens a section; without one it is a
    // line of the section it stands in.
    if (!trimmed.empty() && trimmed[0] == u'[' && trimmed.find(u']') != TextView::npos) {
      if (found_section) return std::nullopt;
      TextView name = trimmed.substr(1);
      name = name.substr(0, name.find(u']'));
      inside = SameName(TrimView(name), section);
      found_section = inside;
      continue;
    }
    if (!inside) continue;
    const size_t equals = line.find(u'=');
    if (equals == TextView::npos) continue;
    if (SameName(TrimView(line.substr(0, equals)), key)) {
      return Unquoted(TrimView(line.substr(equals + 1)));
    }
  }
  return std::nullopt;
}

std::optional<Text> Lookup(const LineList& lines, TextView section, TextView key) {
  Text value;
  if (!FindProfileValue(lines, section, key, &value)) return std::nullopt;
  return value;
}

Text Show(const std::optional<Text>& value) { return value ? u"=" + *value : u"(none)"; }

// |text| without CR and LF, and without "=" in a name or "]" in a section
// name, trimmed: what a "name=value" or "[name]" line carries unchanged. A
// name must not start with "[" either, or its line would open a section.
Text Usable(const Text& text, bool name, bool section) {
  Text kept;
  for (char16_t c : text) {
    if (c == u'\r' || c == u'\n') continue;
    if ((name && c == u'=') || (section && c == u']')) continue;
    kept += c;
  }
  kept = Trim(kept);
  while (name && !kept.empty() && kept[0] == u'[') kept = Trim(TextView(kept).substr(1));
  return name && kept.empty() ? u"k" : kept;
}

// The settings file each input is written to, one per fuzzing process.
const Text& ScratchPath() {
  static const Text path = [] {
    const char* folder = getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") +
                       "/orvo-settings-fuzz-" + std::to_string(getpid()) + ".ini";
    return Utf8ToText(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Text section = Cp1252ToText(input.ConsumeRandomLengthString(16));
  const Text key = Cp1252ToText(input.ConsumeRandomLengthString(16));
  const Text new_value = Cp1252ToText(input.ConsumeRandomLengthString(16));
  const std::string file = input.ConsumeRemainingBytesAsString();

  LineList lines;
  DecodeTextFile(file, &lines);
  const std::vector<std::pair<Text, Text>> lookups = {{section, key},
                                                      {u"Common", u"machinedir"},
                                                      {u"Common", u"PrgNumberLen"},
                                                      {u"common", u"test"}};
  for (const auto& [s, k] : lookups) {
    FUZZ_CHECK_EQ(Show(Lookup(lines, s, k)), Show(ReferenceLookup(lines, s, k)));
  }

  // Through the file, as the programs read their settings.
  FILE* scratch = fopen(TextToUtf8(ScratchPath()).c_str(), "wb");
  FUZZ_CHECK(scratch != nullptr);
  fwrite(file.data(), 1, file.size(), scratch);
  fclose(scratch);
  const SettingsFile settings(ScratchPath());
  const std::optional<Text> value = Lookup(lines, section, key);
  FUZZ_CHECK_EQ(settings.ReadString(section, key, u"\u2400fallback"),
                value ? *value : Text(u"\u2400fallback"));
  const int32_t fallback = -123456;
  const std::optional<int32_t> number = value ? ReferenceInt32(*value) : std::nullopt;
  FUZZ_CHECK_EQ(settings.ReadInteger(section, key, fallback), number.value_or(fallback));
  int32_t parsed = fallback;
  FUZZ_CHECK_EQ(ParseInt32(section, &parsed), ReferenceInt32(section).has_value());
  FUZZ_CHECK_EQ(parsed, ReferenceInt32(section).value_or(fallback));

  // A value written is found again; the other keys keep theirs.
  const Text usable_section = Usable(section, true, true);
  const Text usable_key = Usable(key, true, false);
  const Text usable_value = Usable(new_value, false, false);
  std::vector<std::optional<Text>> before;
  for (const auto& [s, k] : lookups) before.push_back(Lookup(lines, s, k));
  SetProfileValue(&lines, usable_section, usable_key, usable_value);
  FUZZ_CHECK_EQ(Show(Lookup(lines, usable_section, usable_key)),
                Show(Unquoted(usable_value)));
  for (size_t i = 0; i < lookups.size(); ++i) {
    const auto& [s, k] = lookups[i];
    if (SameName(s, usable_section) && SameName(k, usable_key)) continue;
    FUZZ_CHECK_EQ(Show(Lookup(lines, s, k)), Show(before[i]));
  }
  return 0;
}
