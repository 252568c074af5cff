// Progsep's split on any input and "PrgNumberLen", with the program files
// caught in memory, against the literal steps. Each file must hold the
// literal program's lines; its name is the literal name, or, where this run
// gave that name already (letter case aside), the name with the first free
// "_2", "_3", ... appended.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/line_list.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/progsep_oracle.h"
#include "progsep/progsep.h"

namespace {

// A folder that does not exist, so no program file can be the input.
constexpr char16_t kFolder[] = u"/nonexistent-orvo-fuzz/IN";
constexpr char16_t kInputName[] = u"IN.NC";

struct SavedProgram {
  Text path;
  std::vector<Text> lines;
};
std::vector<SavedProgram> saved;

bool SaveInMemory(const Text& path, const LineList& lines, std::string*) {
  SavedProgram program{path, {}};
  for (TextView line : lines.Lines()) program.lines.emplace_back(line);
  saved.push_back(std::move(program));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int32_t prg_number_len = input.ConsumeIntegralInRange<int32_t>(-1, 12);
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  DecodeTextFile(bytes, &Lines);
  StartSplit(Text(kFolder) + u".NC", kFolder, prg_number_len);
  saved.clear();
  std::string error;
  FUZZ_CHECK(Split(SaveInMemory, &error));

  const std::vector<OracleProgram> expected =
      SplitLiterally(Lines, prg_number_len, kInputName);
  FUZZ_CHECK_EQ(saved.size(), expected.size());
  FUZZ_CHECK_EQ(static_cast<size_t>(FileCount), expected.size());
  std::unordered_set<Text> given;  // upper-cased
  for (size_t i = 0; i < saved.size(); ++i) {
    FUZZ_CHECK_EQ(saved[i].lines.size(), expected[i].lines.size());
    for (size_t k = 0; k < saved[i].lines.size(); ++k) {
      FUZZ_CHECK_EQ(saved[i].lines[k], expected[i].lines[k]);
    }
    Text name = expected[i].name;
    for (int64_t suffix = 2; given.count(UpperCaseAscii(name)) > 0; ++suffix) {
      name = expected[i].name + u"_" + IntToText(suffix);
    }
    given.insert(UpperCaseAscii(name));
    FUZZ_CHECK_EQ(saved[i].path, JoinPath(kFolder, name));
  }
  return 0;
}
