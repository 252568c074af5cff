// Slidemod run as a process on files, as the CAM program runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/testing.h"

namespace {

// Collects the entry names directly inside |folder| into a set, so tests can compare them whatever
// order the directory lists them in and notice any leftover temporary file.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().u8string());
  }
  return names;
}

// A copy of the built program in a fresh folder, so that its settings file
// can be written beside it.
class SlidemodTest : public testing::Test {
 protected:
  void WriteSettings(const std::string& content) { folder_.WriteSettings(content); }

  ProcessResult Run(const std::vector<std::string>& args) { return folder_.Run(args); }

  // Writes |input| to a file, runs the program on it and returns what it
  // left in the file; the run must end quietly.
  std::string Rewrite(const std::string& input) {
    std::string output;
    const ProcessResult result = folder_.RunOn(input, &output, "PART.NC");
    // A failed expectation does not stop the test, so the output is still returned and compared.
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    return output;
  }

  ProgramFolder folder_{"Slidemod"};
};

TEST_F(SlidemodTest, RewritesTheWorkedExampleByteForByte) {
  const std::string input =
      "%\r\nM80\r\nM104\r\nG00 X100\r\n  M80\r\nM81\r\nG01 X200\r\n"
      "M104\r\nM80\r\nG00 X0\r\nm80\r\nM30\r\n";
  EXPECT_EQ(Rewrite(input),
            "%\r\nM80\r\nM104 M180\r\nG00 X100\r\nG01 X200\r\nM104 M180\r\n"
            "G00 X0\r\nm80\r\nM30\r\n");
}

struct RewriteCase {
  const char* name;
  std::string input;
  std::string expected;
};

const RewriteCase kRewriteCases[] = {
    {"NoM80AtAllWrittenBackWithCrLf", "%\nM104\nM81\nX\n",
     Crlf({"%", "M104", "M81", "X"})},
    {"BlanksAndTabsAroundTheCodes",
     "%\r\n \tM104\t \r\nX\r\n\t M80 \t\r\n  M81\t\r\nY\r\n",
     Crlf({"%", "M104 M180", "X", "Y"})},
    {"NearMissesOfM80",
     "%\r\nM104\r\nm80\r\nM080\r\nM80 M81\r\nM80 ; slide\r\nM80(x)\r\n",
     Crlf({"%", "M104", "m80", "M080", "M80 M81", "M80 ; slide", "M80(x)"})},
    {"NearMissesOfM104", "%\r\nm104\r\nM0104\r\nM104 ; on\r\nM104 M18\r\nM80\r\n",
     Crlf({"%", "m104", "M0104", "M104 ; on", "M104 M18", "M80"})},
    {"NearMissesOfM81AfterAFold", "%\r\nM104\r\nM80\r\nm81\r\nM81 M30\r\n",
     Crlf({"%", "M104 M180", "m81", "M81 M30"})},
    {"NearestM104Wins", "%\r\nX\r\nM104\r\nY\r\nZ\r\nM104\r\nW\r\nM80\r\nV\r\n",
     Crlf({"%", "X", "M104", "Y", "Z", "M104 M180", "W", "V"})},
    {"M104M180FromTheInputIsNoM104", "%\r\nM104\r\nM104 M180\r\nM80\r\nX\r\n",
     Crlf({"%", "M104 M180", "M104 M180", "X"})},
    {"M104M180FromAnEarlierFoldIsNoM104",
     "%\r\nM104\r\nX\r\nM104\r\nM80\r\nY\r\nM80\r\nZ\r\n",
     Crlf({"%", "M104 M180", "X", "M104 M180", "Y", "Z"})},
    {"NoM104AboveM80AndM81Stay", "%\r\nX\r\nM80\r\nM81\r\nY\r\n",
     Crlf({"%", "X", "M80", "M81", "Y"})},
    {"M104OnLine0IsNeverFound", "M104\r\nM80\r\n", Crlf({"M104", "M80"})},
    {"M80OnLine0IsNeverFolded", "M80\r\nM104\r\nM80\r\n", Crlf({"M80", "M104 M180"})},
    {"M81GoesOnlyRightAfterAFoldedM80",
     "%\r\nM81\r\nM104\r\nM81\r\nM80\r\nM81\r\nM81\r\nX\r\n",
     Crlf({"%", "M81", "M104 M180", "M81", "M81", "X"})},
    {"MovedUpM80IsNotExamined", "A\r\nM104\r\nB\r\nM104\r\nM80\r\nM80\r\nC\r\n",
     Crlf({"A", "M104", "B", "M104 M180", "M80", "C"})},
    {"M80MovedUpAfterAnM81IsNotExamined",
     "A\r\nM104\r\nB\r\nM104\r\nM80\r\nM81\r\nM80\r\nC\r\n",
     Crlf({"A", "M104", "B", "M104 M180", "M80", "C"})},
    {"MovedUpM104CanStillBeFound", "%\r\nM104\r\nM80\r\nM104\r\nX\r\nM80\r\n",
     Crlf({"%", "M104 M180", "M104 M180", "X"})},
    {"XM104M80M81", "X\r\nM104\r\nM80\r\nM81\r\n", Crlf({"X", "M104 M180"})},
    {"M80LastWithoutM104AboveWrittenBack", "%\nX\nM80", Crlf({"%", "X", "M80"})},
    {"M80LastFoldsAndEndsTheWalk", "%\r\nM104\r\nX\r\nM80\r\n",
     Crlf({"%", "M104 M180", "X"})},
    {"LoneCrLineEnds", "%\rM104\rM80\rM81\rX\r", Crlf({"%", "M104 M180", "X"})},
    {"EmptyInput", "", ""},
    {"Utf8WithItsMark", "\xEF\xBB\xBF%\r\nM104\r\nM80\r\n(\xC3\x9C)\r\n",
     "\xEF\xBB\xBF%\r\nM104 M180\r\n(\xC3\x9C)\r\n"},
};

// Each case runs in a fresh copy of the program folder from SlidemodTest, with its input, expected
// output and name taken from a RewriteCase.
class SlidemodEdgeCase : public SlidemodTest,
                         public testing::WithParamInterface<RewriteCase> {};

TEST_P(SlidemodEdgeCase, Rewrites) {
  EXPECT_EQ(Rewrite(GetParam().input), GetParam().expected);
}

// The empty first argument leaves the generated suite name without a prefix.
INSTANTIATE_TEST_SUITE_P(, SlidemodEdgeCase, testing::ValuesIn(kRewriteCases), RowName());

struct TestSettingCase {
  const char* name;
  const char* settings;  // nullptr: no settings file
  const char* input_name;
  const char* output_name;
};

// A test value of 1 is read whether written as 1 or 0x1, and whatever the case of the section and
// key; it sends the result to the ".tap" path. Every other value, a malformed one, another section
// or no settings file keeps the result at the input path. A ".tap" input with test=1 is rewritten
// in place.
const TestSettingCase kTestSettingCases[] = {
    {"Test1WithAnExtension", "[common]\r\ntest=1\r\n", "PART.NC", "PART.tap"},
    {"Test1WithoutAnExtension", "[common]\r\ntest=1\r\n", "PART", "PART.tap"},
    {"Test1OnATapInput", "[common]\r\ntest=1\r\n", "PART.tap", "PART.tap"},
    {"Test1InHexadecimal", "[common]\r\ntest=0x1\r\n", "PART.NC", "PART.tap"},
    {"Test1InAnotherSectionsCase", "[COMMON]\r\nTEST=1\r\n", "PART.NC", "PART.tap"},
    {"Test0", "[common]\r\ntest=0\r\n", "PART.NC", "PART.NC"},
    {"Test2", "[common]\r\ntest=2\r\n", "PART.NC", "PART.NC"},
    {"TestMinus1", "[common]\r\ntest=-1\r\n", "PART.NC", "PART.NC"},
    {"TestMalformed", "[common]\r\ntest=yes\r\n", "PART.NC", "PART.NC"},
    {"TestInAnotherSection", "[other]\r\ntest=1\r\n", "PART.NC", "PART.NC"},
    {"NoSettingsFile", nullptr, "PART.NC", "PART.NC"},
};

class SlidemodTestSetting : public SlidemodTest,
                            public testing::WithParamInterface<TestSettingCase> {};

TEST_P(SlidemodTestSetting, SendsTheResultWhereItSays) {
  const TestSettingCase& c = GetParam();
  // The input uses LF line ends while the expected result uses CR LF, so the test also shows which
  // file the rewrite reached.
  const std::string input = "%\nM104\nM80\nX\n";
  const std::string result = Crlf({"%", "M104 M180", "X"});
  ScopedTempDir work;
  const std::string input_path = work.Child(c.input_name);
  const std::string output_path = work.Child(c.output_name);
  if (c.settings) WriteSettings(c.settings);
  WriteBytes(input_path, input);

  // The second argument checks that only the first one names the input.
  const ProcessResult run = Run({input_path, "ignored"});

  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(output_path), result);
  // The input is checked only when the result went elsewhere. When both names agree, the input is
  // itself the result.
  if (input_path != output_path) {
    EXPECT_EQ(ReadBytes(input_path), input);
  }
  // Equal input and output names collapse to one entry, so no extra or temporary file may be left
  // in the folder.
  std::set<std::string> expected_names = {c.input_name, c.output_name};
  EXPECT_EQ(NamesIn(work.path()), expected_names);
}

INSTANTIATE_TEST_SUITE_P(, SlidemodTestSetting, testing::ValuesIn(kTestSettingCases),
                         RowName());

TEST_F(SlidemodTest, FailsWithExitCode1WhenTheResultCannotBeWritten) {
  WriteSettings("[common]\r\ntest=1\r\n");
  const std::string input = "%\r\nM104\r\nM80\r\n";
  WriteBytes(folder_.Path("PART.NC"), input);
  // A folder in the place of "PART.tap" makes writing the result fail.
  MakeFolder(folder_.Path("PART.tap"));

  const ProcessResult run = Run({folder_.Path("PART.NC")});

  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err, "");
  EXPECT_EQ(ReadBytes(folder_.Path("PART.NC")), input);
  // The folder that took the output's name must stay empty, so nothing was written into it, and
  // the input must be unchanged.
  EXPECT_TRUE(NamesIn(folder_.Path("PART.tap")).empty());
}

}  // namespace
