// The parameter library's exports on a loaded file, in a random sequence of
// loads, edits and saves, with the macro arguments passed through the host
// stand-in. After every call: ParamLines and ParamEntries have the same
// length, each edit changed exactly the lines and records it should, an
// export took its arguments only while a file was loaded, and a saved file
// reads back as the lines in memory.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/ansi.h"
#include "common/line_list.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/host_stand_in.h"
#include "parameter/key_compare.h"
#include "parameter/line_edits.h"
#include "parameter/param_line.h"
#include "parameter/param_state.h"

extern "C" void LoadFile();
extern "C" void SaveFile();
extern "C" void AddLine();
extern "C" void AddLineBefore();
extern "C" void ModLine();

namespace {

std::string ScratchPath() {
  static const std::string path = [] {
    const char* folder = getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/orvo-param-fuzz-" +
           std::to_string(getpid()) + ".txt";
  }();
  return path;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* file = fopen(path.c_str(), "rb");
  FUZZ_CHECK(file != nullptr);
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  fclose(file);
  return bytes;
}

// A text argument as the host hands it over: NUL-terminated, so cut at the
// first NUL.
std::string HostText(const std::string& bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

// The lists as they stood before an edit.
struct Snapshot {
  std::vector<Text> lines;
  std::vector<AIndexEntry*> entries;
  std::vector<Text> keys;

  static Snapshot Take() {
    Snapshot s;
    for (TextView line : ParamLines->Lines()) s.lines.emplace_back(line);
    s.entries = *ParamEntries;
    for (const AIndexEntry* entry : s.entries) s.keys.push_back(entry->IndexStr());
    return s;
  }
};

void CheckParallel() { FUZZ_CHECK_EQ(ParamLines->Count(), ParamEntries->size()); }

// The lists now are |before| with line and record |index| replaced (when
// |inserted| is false) or inserted there; every other record is the same
// record with the same key.
void CheckOnlyChanged(const Snapshot& before, size_t index, bool inserted) {
  CheckParallel();
  const size_t count = before.lines.size() + (inserted ? 1 : 0);
  FUZZ_CHECK_EQ(ParamLines->Count(), count);
  for (size_t now = 0, old = 0; now < count; ++now) {
    if (now == index) {
      if (!inserted) ++old;
      continue;
    }
    FUZZ_CHECK_EQ(ParamLines->Get(now), before.lines[old]);
    FUZZ_CHECK((*ParamEntries)[now] == before.entries[old]);
    FUZZ_CHECK_EQ((*ParamEntries)[now]->IndexStr(), before.keys[old]);
    ++old;
  }
}

void CheckUnchanged(const Snapshot& before) {
  CheckOnlyChanged(before, static_cast<size_t>(-1), false);
  FUZZ_CHECK_EQ(ParamLines->Count(), before.lines.size());
}

// The position FindEntryIndex must give for |id|, or -1.
int32_t ExpectedMatch(const Snapshot& before, const Text& id) {
  const Text key = LookupKey(LowerCaseAscii(id));
  for (size_t i = 0; i < before.keys.size(); ++i) {
    if (KeysEqualIgnoringCase(before.keys[i], key)) return static_cast<int32_t>(i);
  }
  return -1;
}

// A macro text argument: mostly a key of a loaded line in another case or
// behind "//", else any short text.
std::string PickId(FuzzedDataProvider* input) {
  const int choice = input->ConsumeIntegralInRange(0, 3);
  if (choice == 0 || ParamEntries->empty()) {
    return HostText(input->ConsumeRandomLengthString(12));
  }
  const size_t index = input->ConsumeIntegralInRange<size_t>(0, ParamEntries->size() - 1);
  Text key = (*ParamEntries)[index]->IndexStr();
  if (choice == 2) key = UpperCaseAscii(key);
  if (choice == 3) key = u"// " + key;
  return HostText(TextToAnsi(key));
}

void CheckLoaded(bool marker) {
  CheckParallel();
  FUZZ_CHECK_EQ(FileLoaded, ParamLines->Count() > 0);
  FUZZ_CHECK_EQ(*NewLinePrefix, Text(marker ? u">> " : u""));
  for (size_t i = 0; i < ParamLines->Count(); ++i) {
    AIndexEntry expected;
    ParseParamLine(ParamLines->Get(i), &expected);
    const AIndexEntry& entry = *(*ParamEntries)[i];
    FUZZ_CHECK_EQ(entry.LeadingStr(), expected.LeadingStr());
    FUZZ_CHECK_EQ(entry.IndexStr(), expected.IndexStr());
    FUZZ_CHECK_EQ(entry.CommentStr(), expected.CommentStr());
    FUZZ_CHECK_EQ(entry.iType(), expected.iType());
  }
  if (FileLoaded) FUZZ_CHECK(CurrentEntry == ParamEntries->back());
}

void Load(const std::string& bytes, int32_t marker_flag) {
  WriteFile(ScratchPath(), bytes);
  StartMacroCall({ScratchPath(), marker_flag});
  LoadFile();
  FUZZ_CHECK_EQ(FetchedArgs(), 2);
  CheckLoaded(marker_flag == 1);
  LineList expected;
  DecodeTextFile(bytes, &expected);
  FUZZ_CHECK_EQ(ParamLines->Count(), expected.Count());
}

void LoadMissing() {
  const Snapshot before = Snapshot::Take();
  StartMacroCall({ScratchPath() + ".missing", 1});
  LoadFile();
  FUZZ_CHECK_EQ(FetchedArgs(), 2);
  FUZZ_CHECK(!FileLoaded);
  FUZZ_CHECK(NewLinePrefix->empty());
  CheckUnchanged(before);
}

void Save() {
  StartMacroCall({});
  SaveFile();
  FUZZ_CHECK_EQ(FetchedArgs(), 0);
  if (!FileLoaded) return;
  // The file holds exactly the lines in memory, in the encoding read.
  const std::string bytes = ReadFile(ScratchPath());
  FUZZ_CHECK_EQ(bytes, EncodeTextFile(*ParamLines));
  // It reads back as the same lines unless an inserted text held a line end,
  // or an ANSI file now starts with bytes that read as a byte-order mark (a
  // line inserted before the first line can bring them).
  for (TextView line : ParamLines->Lines()) {
    if (line.find_first_of(u"\r\n") != TextView::npos) return;
  }
  if (ParamLines->encoding() == TextEncoding::kAnsi &&
      (bytes.rfind("\xEF\xBB\xBF", 0) == 0 || bytes.rfind("\xFF\xFE", 0) == 0 ||
       bytes.rfind("\xFE\xFF", 0) == 0)) {
    return;
  }
  LineList saved;
  DecodeTextFile(bytes, &saved);
  FUZZ_CHECK(saved.encoding() == ParamLines->encoding());
  FUZZ_CHECK_EQ(saved.Count(), ParamLines->Count());
  for (size_t i = 0; i < saved.Count(); ++i)
    FUZZ_CHECK_EQ(saved.Get(i), ParamLines->Get(i));
}

void EditAddLine(FuzzedDataProvider* input) {
  const Snapshot before = Snapshot::Take();
  const int32_t count = static_cast<int32_t>(before.lines.size());
  const int32_t position = input->ConsumeIntegralInRange<int32_t>(-2, count + 2);
  const std::string line = HostText(input->ConsumeRandomLengthString(24));
  StartMacroCall({position, line});
  AddLine();
  FUZZ_CHECK_EQ(FetchedArgs(), FileLoaded ? 2 : 0);
  if (!FileLoaded || position <= 0) return CheckUnchanged(before);
  const size_t index =
      std::min<size_t>(static_cast<size_t>(position), before.lines.size());
  CheckOnlyChanged(before, index, true);
  FUZZ_CHECK_EQ(ParamLines->Get(index), AnsiToText(line));
  const AIndexEntry* entry = (*ParamEntries)[index];
  FUZZ_CHECK(CurrentEntry == entry);
  FUZZ_CHECK(entry->IndexStr().empty() && entry->LeadingStr().empty() &&
             entry->CommentStr().empty() && entry->iType() == 0);
}

void EditAddLineBefore(FuzzedDataProvider* input) {
  const Snapshot before = Snapshot::Take();
  const std::string id = PickId(input);
  const std::string line = HostText(input->ConsumeRandomLengthString(24));
  StartMacroCall({id, line});
  AddLineBefore();
  FUZZ_CHECK_EQ(FetchedArgs(), FileLoaded ? 2 : 0);
  const int32_t match = ExpectedMatch(before, AnsiToText(id));
  if (!FileLoaded || id.empty() || match < 0) return CheckUnchanged(before);
  CheckOnlyChanged(before, static_cast<size_t>(match), true);
  FUZZ_CHECK_EQ(ParamLines->Get(static_cast<size_t>(match)), AnsiToText(line));
  FUZZ_CHECK(CurrentEntry == (*ParamEntries)[static_cast<size_t>(match)]);
  FUZZ_CHECK(CurrentEntry->IndexStr().empty());
}

void EditModLine(FuzzedDataProvider* input) {
  const Snapshot before = Snapshot::Take();
  const std::string id_bytes = PickId(input);
  const std::string value_bytes = HostText(input->ConsumeRandomLengthString(16));
  StartMacroCall({id_bytes, value_bytes});
  ModLine();
  FUZZ_CHECK_EQ(FetchedArgs(), FileLoaded ? 2 : 0);
  if (!FileLoaded || id_bytes.empty()) return CheckUnchanged(before);

  const Text id = AnsiToText(id_bytes);
  const Text value = AnsiToText(value_bytes);
  const int32_t match = ExpectedMatch(before, id);
  if (match < 0) {
    CheckOnlyChanged(before, before.lines.size(), true);
    FUZZ_CHECK_EQ(ParamLines->Get(before.lines.size()),
                  *NewLinePrefix + id + u"=" + value);
    // The appended line is found again by its id until the next load.
    FUZZ_CHECK_EQ(ExpectedMatch(Snapshot::Take(), id),
                  static_cast<int32_t>(before.lines.size()));
    return;
  }
  const size_t index = static_cast<size_t>(match);
  CheckOnlyChanged(before, index, false);
  FUZZ_CHECK(CurrentEntry == (*ParamEntries)[index]);
  const Text& old_line = before.lines[index];
  const TextView rebuilt = ParamLines->Get(index);
  const Text start = *NewLinePrefix + Text(CurrentEntry->LeadingStr()) + u" " + value;
  FUZZ_CHECK_EQ(Text(rebuilt.substr(0, start.size())), start);
  if (!CurrentEntry->CommentStr().empty()) {
    // The whole comment, from the character after its ";" on, is kept.
    const int32_t semicolon = LastSubstringPos(u";", old_line);
    FUZZ_CHECK(semicolon > 0);
    FUZZ_CHECK(rebuilt.find(TextView(old_line).substr(static_cast<size_t>(semicolon)),
                            start.size()) != TextView::npos);
  }
  const TextView trimmed = TrimView(old_line);
  if (!trimmed.empty() && trimmed.back() == u';') FUZZ_CHECK(rebuilt.back() == u';');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The library's load step, once per process as the host's load would.
  static const bool created = (CreateParamState(), true);
  (void)created;
  FuzzedDataProvider input(data, size);
  const int32_t marker_flag = input.ConsumeIntegralInRange<int32_t>(0, 2);
  const std::string file = input.ConsumeRandomLengthString(2048);
  Load(file, marker_flag);

  for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
    switch (input.ConsumeIntegralInRange(0, 6)) {
      case 0:
      case 1:
        EditModLine(&input);
        break;
      case 2:
        EditAddLine(&input);
        break;
      case 3:
        EditAddLineBefore(&input);
        break;
      case 4:
        Save();
        break;
      case 5:
        LoadMissing();
        break;
      case 6:
        Load(file, input.ConsumeIntegralInRange<int32_t>(0, 2));
        break;
    }
    CheckParallel();
  }
  return 0;
}
