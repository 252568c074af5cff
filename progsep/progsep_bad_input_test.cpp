// Progsep on inputs no CAM program writes: a line of 100 MB, binary garbage
// in each encoding, NUL bytes and an input that cannot be read. It splits
// what it can; the input is never harmed.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/file_faults.h"
#include "common/line_list.h"
#include "common/program_folder.h"
#include "common/testing.h"
#include "common/text_file.h"

namespace {

class ProgsepBadInput : public ::testing::Test {
 protected:
  std::string OutputFolder() const { return folder_.Path("machine") + Sep() + "JOB"; }

  void WriteSettings() {
    folder_.WriteSettings("[Common]\r\nmachinedir=" + folder_.Path("machine") + "\r\n");
  }

  // Splits |input| as JOB.NC, checks that it came through unchanged and
  // returns the process's result.
  ProcessResult Split(const std::string& input) {
    WriteSettings();
    const std::string path = folder_.Path("JOB.NC");
    WriteBytes(path, input);
    const ProcessResult result = folder_.Run({path});
    EXPECT_TRUE(ReadBytes(path) == input) << "the input changed";
    return result;
  }

  // The names of the files in the output folder.
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::u8path(OutputFolder()), error)) {
      names.push_back(entry.path().filename().u8string());
    }
    return names;
  }

  ProgramFolder folder_{"Progsep"};
};

// Random bytes, line ends and NULs among the codes the split looks for.
std::string Garbage(std::mt19937* random, size_t size) {
  return RandomGarbage(random, size,
                       {"M30", "P12", "p$1F", "P-5", "P", " ", "\t", "\r", "\n", "\r\n"});
}

// |bytes| as UTF-16 LE units, some of them with a random high byte, and an
// odd byte after the last.
std::string Widened(std::mt19937* random, const std::string& bytes) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string wide;
  for (char c : bytes) {
    wide += c;
    wide += byte(*random) < 25 ? static_cast<char>(byte(*random)) : '\0';
  }
  return wide + 'M';
}

TEST_F(ProgsepBadInput, WritesAProgramWithALineOf100Megabytes) {
  std::string big(100u << 20, 'X');
  big.replace(big.size() - 4, 4, " M30");
  const ProcessResult result = Split("P7\r\n" + big);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err), "1 Dateien erzeugt.\n");
  EXPECT_TRUE(ReadBytes(OutputFolder() + Sep() + "JOB.NC") ==
              "\r\nP7\r\n" + big + "\r\n");
}

TEST_F(ProgsepBadInput, SplitsBinaryGarbageIntoWholePrograms) {
  struct {
    const char* name;
    std::string mark;
    bool wide;
  } cases[] = {
      {"ANSI", "", false},
      {"UTF-8 with invalid sequences", "\xEF\xBB\xBF", false},
      {"UTF-16 LE of odd length", "\xFF\xFE", true},
  };
  std::mt19937 random(2468);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(std::filesystem::u8path(OutputFolder()));
    const std::string garbage = Garbage(&random, 1u << 15);
    const ProcessResult result =
        Split(c.mark + (c.wide ? Widened(&random, garbage) : garbage));
    EXPECT_EQ(result.exit_code, 0);
    const std::vector<std::string> names = Written();
    EXPECT_EQ(WithoutCR(result.err),
              std::to_string(names.size()) + " Dateien erzeugt.\n");
    EXPECT_GT(names.size(), 10u);
    // Each file: an empty line, non-blank lines, and one end line, last.
    // The files are ANSI: from other encodings, characters the code page
    // lacks arrive replaced (on Windows by a look-alike, which may be a blank
    // or a letter of "M30"), so only an ANSI input shows its lines as read.
    for (const std::string& name : names) {
      LineList lines;
      DecodeTextFile(ReadBytes(OutputFolder() + Sep() + name), &lines);
      ASSERT_GE(lines.Count(), 3u) << name;
      EXPECT_TRUE(lines.Get(0).empty()) << name;
      if (!c.mark.empty()) continue;
      for (size_t i = 1; i < lines.Count(); ++i) {
        EXPECT_FALSE(TrimView(lines.Get(i)).empty()) << name;
        EXPECT_EQ(Contains(lines.Get(i), u"M30"), i + 1 == lines.Count()) << name;
      }
    }
  }
}

TEST_F(ProgsepBadInput, TreatsNulAsABlankOnlyOnItsOwn) {
  const char kInput[] = "X\r\nM30\r\nP12\0\r\nA\0B\r\n\0M30\r\n\0\0\r\n";
  const ProcessResult result = Split(std::string(kInput, sizeof kInput - 1));
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err), "2 Dateien erzeugt.\n");
  EXPECT_EQ(ReadBytes(OutputFolder() + Sep() + "JOB.NC"), "\r\nX\r\nM30\r\n");
  // "12" and a NUL is no number: the program takes the file count, 1.
  const char kSecond[] = "\r\nP12\0\r\nA\0B\r\n\0M30\r\n";
  EXPECT_EQ(ReadBytes(OutputFolder() + Sep() + "P000001"),
            std::string(kSecond, sizeof kSecond - 1));
}

// The settings come after the load: a load that fails reads none and, when
// there are none, writes none.
TEST_F(ProgsepBadInput, ReadsNoSettingsWhenTheInputCannotBeRead) {
  UnreadableFile input(folder_.Path("JOB.NC"), "A\r\nM30\r\n");
  const ProcessResult result = folder_.Run({input.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_FALSE(Exists(folder_.SettingsPath())) << "settings read after a failed load";
}

}  // namespace
