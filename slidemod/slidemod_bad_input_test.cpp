// Slidemod on inputs no CAM program writes: a line of 100 MB, binary
// garbage in each encoding and NUL bytes. It rewrites what it can and keeps
// every byte it does not rewrite.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/line_list.h"
#include "common/program_folder.h"
#include "common/testing.h"
#include "common/text_file.h"
#include "slidemod/fold_oracle.h"

namespace {

class SlidemodBadInput : public testing::Test {
 protected:
  // Runs on |input| with "test" set to 1, so the result goes to PART.tap;
  // the input must come through unchanged.
  std::string RunBeside(const std::string& input) {
    folder_.WriteSettings("[common]\r\ntest=1\r\n");
    WriteBytes(folder_.Path("PART.NC"), input);
    const ProcessResult result = folder_.Run({folder_.Path("PART.NC")});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(ReadBytes(folder_.Path("PART.NC")) == input) << "the input changed";
    return ReadBytes(folder_.Path("PART.tap"));
  }

  ProgramFolder folder_{"Slidemod"};
};

// What the step-by-step walk makes of |input|, encoded as the program saves.
std::string Expected(const std::string& input) {
  LineList lines;
  DecodeTextFile(input, &lines);
  RewriteMCodesLiterally(&lines);
  return EncodeTextFile(lines);
}

// Random bytes, line ends and NULs among the codes the walk looks for.
std::string Garbage(std::mt19937* random, size_t size) {
  return RandomGarbage(random, size,
                       {"M80", "M81", "M104", " ", "\t", "\r", "\n", "\r\n"});
}

TEST_F(SlidemodBadInput, FoldsIntoALineOf100Megabytes) {
  // The "M80" line is 100 MB of blanks and tabs around the code; it trims to
  // "M80" and folds like any other.
  std::string big(50u << 20, ' ');
  big += "M80";
  big.append(50u << 20, '\t');
  const std::string input = "X\r\nM104\r\n" + big + "\r\nM81\r\nY";
  EXPECT_EQ(RunBeside(input), "X\r\nM104 M180\r\nY\r\n");
}

TEST_F(SlidemodBadInput, WritesBackALineOf100MegabytesUnchanged) {
  std::string big(100u << 20, 'G');
  for (size_t i = 0; i < big.size(); i += 4096)
    big[i] = static_cast<char>(0x80 + i % 128);
  const std::string output = RunBeside(big);
  EXPECT_EQ(output.size(), big.size() + 2);
  EXPECT_TRUE(output == big + "\r\n");
}

TEST_F(SlidemodBadInput, KeepsEveryByteOfBinaryGarbage) {
  struct {
    const char* name;
    std::string mark;
    size_t size;
  } cases[] = {
      {"ANSI", "", 1u << 18},
      {"UTF-8 with invalid sequences", "\xEF\xBB\xBF", 1u << 18},
      {"UTF-16 LE of odd length", "\xFF\xFE", (1u << 18) + 1},
      {"UTF-16 BE", "\xFE\xFF", 1u << 18},
  };
  std::mt19937 random(1234);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = c.mark + Garbage(&random, c.size);
    EXPECT_TRUE(RunBeside(input) == Expected(input));
  }
}

TEST_F(SlidemodBadInput, TreatsNulAsABlankAroundCodesAndKeepsItElsewhere) {
  const char kInput[] = "\0M104\0\r\nX\r\n\0M104\r\n\tM80\0\r\n\0M81\0\r\nA\0B";
  const char kOutput[] = "\0M104\0\r\nX\r\nM104 M180\r\nA\0B\r\n";
  EXPECT_EQ(RunBeside(std::string(kInput, sizeof kInput - 1)),
            std::string(kOutput, sizeof kOutput - 1));
}

}  // namespace
