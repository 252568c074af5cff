// What the three programs share as processes: without an input file they
// write nothing, and an input they cannot read or a result they cannot
// write ends the run with exit code 1 and a message, the files unharmed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/file_faults.h"
#include "common/program_folder.h"
#include "common/testing.h"

namespace {

struct Program {
  const char* name;
  // An input file and its content.
  const char* input_name;
  const char* input;
  // The settings file that sends the input's result elsewhere, and where.
  std::string (*settings)(const ProgramFolder& folder);
  std::string (*output)(const ProgramFolder& folder);
  // Whether, without settings, the result replaces the input itself.
  bool writes_in_place;
  // What the program says when there is no input file at |argument|.
  std::string (*not_found)(const std::string& argument);
  // The message of a run that got through, or nullptr.
  const char* end_message;
};

std::string Quiet(const std::string&) { return ""; }
std::string TestMode(const ProgramFolder&) { return "[common]\r\ntest=1\r\n"; }

const Program kPrograms[] = {
    {"Progsep", "JOB.NC", "A\r\nM30\r\n",
     [](const ProgramFolder& folder) {
       return "[Common]\r\nmachinedir=" + folder.Path("machine") + "\r\n";
     },
     [](const ProgramFolder& folder) {
       return folder.Path("machine") + Sep() + "JOB" + Sep() + "JOB.NC";
     },
     false,
     [](const std::string& argument) { return "File not Found:" + argument + "\n"; },
     "Dateien erzeugt"},
    {"Figwrap", "job.xml", "<root>\r\n<figureLayout/>\r\n<stop/>\r\n</root>\r\n",
     TestMode, [](const ProgramFolder& folder) { return folder.Path("job.tap"); }, true,
     Quiet, nullptr},
    {"Slidemod", "PART.NC", "%\r\nM104\r\nM80\r\n", TestMode,
     [](const ProgramFolder& folder) { return folder.Path("PART.tap"); }, true, Quiet,
     nullptr},
};

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::u8path(folder))) {
    names.insert(entry.path().filename().u8string());
  }
  return names;
}

class ProgramFailure : public testing::TestWithParam<Program> {
 protected:
  ProgramFailure() : folder_(GetParam().name) {}

  // That |err| holds a message, but not the one of a run that got through.
  void ExpectFailureMessage(const std::string& err) const {
    EXPECT_NE(err, "");
    if (GetParam().end_message != nullptr) {
      EXPECT_EQ(WithoutCR(err).find(GetParam().end_message), std::string::npos) << err;
    }
  }

  ProgramFolder folder_;
};

TEST_P(ProgramFailure, WritesNothingWithoutAnInputFile) {
  MakeFolder(folder_.Path("folder.nc"));
  const std::set<std::string> before = NamesIn(folder_.path());
  const std::vector<std::vector<std::string>> argument_lists = {
      {}, {""}, {folder_.Path("folder.nc")}, {folder_.Path("missing.nc")}};
  for (const std::vector<std::string>& args : argument_lists) {
    SCOPED_TRACE(args.empty() ? "no argument" : "argument '" + args[0] + "'");
    const ProcessResult result = folder_.Run(args);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(WithoutCR(result.err), GetParam().not_found(args.empty() ? "" : args[0]));
    // No settings file made either.
    EXPECT_EQ(NamesIn(folder_.path()), before);
    EXPECT_TRUE(NamesIn(folder_.Path("folder.nc")).empty());
  }
}

TEST_P(ProgramFailure, EndsWithExitCode1WhenTheInputCannotBeRead) {
  folder_.WriteSettings(GetParam().settings(folder_));
  const std::string path = folder_.Path(GetParam().input_name);
  ProcessResult result;
  {
    UnreadableFile unreadable(path, GetParam().input);
    result = folder_.Run({unreadable.path()});
  }
  EXPECT_EQ(result.exit_code, 1);
  ExpectFailureMessage(result.err);
  if (Exists(path)) {
    EXPECT_EQ(ReadBytes(path), GetParam().input);
  }
  EXPECT_FALSE(Exists(GetParam().output(folder_)));
}

// The result where the settings send it, and where a program writes in
// place, the input itself.
TEST_P(ProgramFailure, EndsWithExitCode1WhenTheResultCannotBeReplaced) {
  const std::string input = folder_.Path(GetParam().input_name);
  WriteBytes(input, GetParam().input);
  folder_.WriteSettings(GetParam().settings(folder_));
  const std::string output = GetParam().output(folder_);
  std::filesystem::create_directories(std::filesystem::u8path(output).parent_path());
  WriteBytes(output, "old\r\n");
  std::vector<std::string> targets = {output};
  if (GetParam().writes_in_place) targets.push_back(input);
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    if (target == input)
      std::filesystem::remove(std::filesystem::u8path(folder_.SettingsPath()));
    ProcessResult result;
    {
      ReplaceBlocker blocker(target);
      result = folder_.Run({input});
    }
    EXPECT_EQ(result.exit_code, 1);
    ExpectFailureMessage(result.err);
    EXPECT_EQ(ReadBytes(output), "old\r\n");
    EXPECT_EQ(ReadBytes(input), GetParam().input);
  }
}

INSTANTIATE_TEST_SUITE_P(, ProgramFailure, testing::ValuesIn(kPrograms), RowName());

}  // namespace
