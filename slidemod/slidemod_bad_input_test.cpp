// Slidemod on inputs no CAM program writes: a line of 100 MB, binary
// garbage in each encoding, NUL bytes, and an input that cannot be
// replaced. It rewrites what it can, keeps every byte it does not rewrite,
// and where it cannot write, ends with exit code 1 and the input unharmed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/file_faults.h"
#include "common/line_list.h"
#include "common/testing.h"
#include "common/text_file.h"
#include "slidemod/fold_oracle.h"

namespace {

class SlidemodBadInput : public testing::Test {
 protected:
  SlidemodBadInput() {
    const std::string built = BuiltProgram("Slidemod");
    program_ = dir_.Child(built.substr(built.find_last_of("/\\") + 1));
    CopyFile(built, program_);
  }

  // Runs on |input| with "test" set to 1, so the result goes to PART.tap;
  // the input must come through unchanged.
  std::string RunBeside(const std::string& input) {
    WriteBytes(dir_.Child("Slidemod.ini"), "[common]\r\ntest=1\r\n");
    WriteBytes(dir_.Child("PART.NC"), input);
    const ProcessResult result = RunProcess(program_, {dir_.Child("PART.NC")});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(ReadBytes(dir_.Child("PART.NC")) == input) << "the input changed";
    return ReadBytes(dir_.Child("PART.tap"));
  }

  ScopedTempDir dir_;
  std::string program_;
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

TEST_F(SlidemodBadInput, EndsWithExitCode1WhenTheInputCannotBeReplaced) {
  const std::string path = dir_.Child("PART.NC");
  const std::string input = "%\r\nM104\r\nM80\r\n";
  WriteBytes(path, input);
  ProcessResult result;
  {
    ReplaceBlocker blocker(path);
    result = RunProcess(program_, {path});
  }
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err, "");
  EXPECT_EQ(ReadBytes(path), input);
}

}  // namespace
