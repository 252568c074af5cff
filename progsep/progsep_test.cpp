// Progsep run as a process on files: a copy of the built program in a
// temporary folder, with its settings file beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/testing.h"

namespace {

using FileMap = std::map<std::string, std::string>;  // name -> bytes

// A program file's bytes: its empty first line, then |lines|, each ended
// by CR LF.
std::string ProgramFile(const std::vector<std::string>& lines) {
  // The empty first line is always there, so even a program of no lines gives CR LF.
  std::string bytes = "\r\n";
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The tests keep paths as UTF-8 text, and u8path reads them as UTF-8 on every platform.
std::filesystem::path NativePath(const std::string& utf8) {
  return std::filesystem::u8path(utf8);
}

// Every file in |folder| with its bytes; folders are left out.
FileMap FilesIn(const std::string& folder) {
  FileMap files;
  // With an error_code the iterator does not throw on a missing folder; the loop just runs zero
  // times and the map stays empty.
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(NativePath(folder), error)) {
    // Subfolders are skipped, such as a folder planted where a program file would go.
    if (!entry.is_regular_file()) continue;
    std::string path = entry.path().u8string();
    // Keyed by the bare file name, so expected maps need no folder part.
    files[entry.path().filename().u8string()] = ReadBytes(path);
  }
  return files;
}

bool FolderExists(const std::string& path) {
  std::error_code error;
  // Gives false instead of throwing when the path cannot be examined.
  return std::filesystem::is_directory(NativePath(path), error);
}

// |name| without its extension.
std::string Stem(const std::string& name) {
  // With no dot, find_last_of gives npos and substr keeps the whole name; JOB.NC gives JOB.
  return name.substr(0, name.find_last_of('.'));
}

std::string ProgramFileName(const std::string& built) {
  // With neither separator, npos + 1 wraps to 0 and the whole text is kept.
  return built.substr(built.find_last_of("/\\") + 1);
}

class ProgsepTest : public ::testing::Test {
 protected:
  std::string SettingsPath() const { return folder_.SettingsPath(); }
  // The machinedir the tests write; every output folder lands below it.
  std::string MachineDir() const { return folder_.Path("machine"); }
  // The folder that receives the programs of an input named |stem| + ext.
  std::string OutputFolder(const std::string& stem) const {
    // Mirrors how the program names its output folder: the machine folder joined with the input's
    // name without its extension.
    return MachineDir() + Sep() + stem;
  }

  // Writes the settings file with "machinedir" in the temporary folder and
  // |more| as further lines of the section.
  void WriteSettings(const std::string& more = "") {
    // The header and machinedir come first, so the lines in |more| fall in the Common section too.
    // A settings file that exists also keeps the program from writing defaults.
    WriteBytes(SettingsPath(), "[Common]\r\nmachinedir=" + MachineDir() + "\r\n" + more);
  }

  // Written as raw bytes, so line ends and encodings reach the program exactly as given.
  std::string WriteInput(const std::string& name, const std::string& bytes) {
    std::string path = folder_.Path(name);
    WriteBytes(path, bytes);
    return path;
  }

  ProcessResult Run(const std::vector<std::string>& args) { return folder_.Run(args); }

  ProgramFolder folder_{"Progsep"};
};

// In the first program the P of M98P100 is not at the line's start, so it takes the input's name.
// The blank line is dropped. P100 gives P000100, and P0042 reads as 42, giving P000042. The second
// M30 closes a program holding nothing else, so it writes nothing. The final % follows the last
// end line and goes nowhere.
TEST_F(ProgsepTest, SplitsTheWorkedExample) {
  WriteSettings("PrgNumberLen=6\r\n");
  const std::string input =
      WriteInput("PLATE7.NC",
                 "%\r\n(MAIN)\r\nG90\r\nM98P100\r\nM30\r\n\r\nP100\r\nG91X10.\r\nM30\r\n"
                 "P0042\r\nX5.Y5.\r\nM30\r\nM30\r\n%\r\n");

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 0);
  // The count message is compared on the process's error output.
  EXPECT_EQ(WithoutCR(result.err), "3 Dateien erzeugt.\n");
  FileMap expected = {
      {"PLATE7.NC", ProgramFile({"%", "(MAIN)", "G90", "M98P100", "M30"})},
      {"P000100", "\r\nP100\r\nG91X10.\r\nM30\r\n"},
      {"P000042", ProgramFile({"P0042", "X5.Y5.", "M30"})},
  };
  EXPECT_EQ(FilesIn(OutputFolder("PLATE7")), expected);
}

// Each case splits an input named JOB.NC; |more_settings| are further lines
// of the settings file's section.
struct SplitCase {
  // The row's name in the test list.
  const char* name;
  std::string more_settings;
  std::string input;
  FileMap files;
  // The whole expected error output, count message included.
  const char* message;
};

// Two programs ahead of the one examined, so that a number line that is no
// number (giving FileCount, 2) differs from a number carried over (9).
const std::string kTwoWritten = "A\r\nM30\r\nP9\r\nM30\r\n";

// |number_line| as the third program of an input; |file| is its expected
// name and |nine| that of the program numbered 9 at the case's width.
SplitCase NumberCase(const char* name, const char* number_line, const std::string& file,
                     std::string more_settings = "",
                     const std::string& nine = "P000009") {
  // The first program keeps the input's name. The second, P9, is named |nine| because the width
  // may differ from 6. The third holds only the line under test and its end line.
  FileMap files = {{"JOB.NC", ProgramFile({"A", "M30"})},
                   {nine, ProgramFile({"P9", "M30"})},
                   {file, ProgramFile({number_line, "M30"})}};
  return {name, std::move(more_settings), kTwoWritten + number_line + "\r\nM30\r\n",
          files, "3 Dateien erzeugt.\n"};
}

// Each row gets its own settings, input and expected folder, so a row fails alone and names the
// rule it covers.
std::vector<SplitCase> SplitCases() {
  // The rows set these rules: blank lines are dropped but blanks inside a line stay. A number line
  // starts with P or p in its first column, and M30 anywhere in a line, in either case, ends a
  // program. Only PrgNumberLen characters after the P are read, so P1234567 reads 123456. A
  // decimal beyond 32 bits is no number and falls back to the count. $FFFFFFFF wraps to -1, padded
  // to P00000000-1 at width 10.
  return {
      {"EmptyInput", "", "", {}, "0 Dateien erzeugt.\n"},
      {"BlankLinesOnly", "", "  \r\n\t\r\n\r\n \t \r\n", {}, "0 Dateien erzeugt.\n"},
      {"BlanksKeptOnLinesWithTextBlankLinesSkipped",
       "",
       " \t \r\n  G1 X1\t \r\n\r\n M30 \r\n",
       {{"JOB.NC", ProgramFile({"  G1 X1\t ", " M30 "})}},
       "1 Dateien erzeugt.\n"},
      {"LinesAfterTheLastEndLineWrittenNowhere",
       "",
       "A\r\nM30\r\nB\r\nC",
       {{"JOB.NC", ProgramFile({"A", "M30"})}},
       "1 Dateien erzeugt.\n"},
      {"NumberLineBeginsWithPOrPAndNothingBeforeIt",
       "",
       "A\r\nM30\r\n  P100\r\nB\r\nM30\r\np100\r\nC\r\nM30\r\n",
       {{"JOB.NC", ProgramFile({"A", "M30"})},
        {"P000001", ProgramFile({"  P100", "B", "M30"})},
        {"P000100", ProgramFile({"p100", "C", "M30"})}},
       "3 Dateien erzeugt.\n"},
      {"M30AnywhereInALineWithCase",
       "",
       "A\r\nM300\r\nP2\r\n(END M30)\r\nP3\r\nm30\r\nD\r\nM30\r\n",
       {{"JOB.NC", ProgramFile({"A", "M300"})},
        {"P000002", ProgramFile({"P2", "(END M30)"})},
        {"P000003", ProgramFile({"P3", "m30", "D", "M30"})}},
       "3 Dateien erzeugt.\n"},
      {"LoneEndLineWritesNothingAlsoTwiceInARow",
       "",
       "M30\r\nP5\r\nA\r\nM30\r\nM30\r\nB\r\nM30\r\n",
       {{"JOB.NC", ProgramFile({"P5", "A", "M30"})},
        {"P000005", ProgramFile({"B", "M30"})}},
       "2 Dateien erzeugt.\n"},
      {"NumberStartsAt1",
       "",
       "A\r\nM30\r\nB\r\nM30\r\n",
       {{"JOB.NC", ProgramFile({"A", "M30"})}, {"P000001", ProgramFile({"B", "M30"})}},
       "2 Dateien erzeugt.\n"},
      NumberCase("Decimal", "P7", "P000007"),
      NumberCase("OnlyPrgNumberLenCharactersRead", "P1234567", "P123456"),
      NumberCase("LeadingBlank", "P 12", "P000012"),
      NumberCase("TrailingBlankIsNoNumber", "P12 ", "P000002"),
      NumberCase("TrailingTextIsNoNumber", "P12;X", "P000002"),
      NumberCase("WordIsNoNumber", "PART 7", "P000002"),
      NumberCase("LonePIsNoNumber", "P", "P000002"),
      NumberCase("HexWithDollar", "P$1F", "P000031"),
      NumberCase("NegativePaddedBeforeTheSign", "P-5", "P0000-5"),
      NumberCase("SevenDigitsCutToSix", "P$FFFFF", "P104857"),
      NumberCase("PlusSign", "P+12", "P000012"),
      NumberCase("HexWith0x", "P0x1f", "P000031"),
      NumberCase("HexWithX", "PX1F", "P000031"),
      NumberCase("NegativeHex", "P-$5", "P0000-5"),
      NumberCase("PrefixWithoutDigitsIsNoNumber", "P$", "P000002"),
      NumberCase("DecimalBeyond32BitsIsNoNumber", "P2147483648", "P0000000002",
                 "PrgNumberLen=10\r\n", "P0000000009"),
      NumberCase("SmallestInt32", "P-2147483648", "P-2147483648", "PrgNumberLen=11\r\n",
                 "P00000000009"),
      NumberCase("HexTakenAsTwosComplement", "P$FFFFFFFF", "P00000000-1",
                 "PrgNumberLen=10\r\n", "P0000000009"),
      NumberCase("HexBeyond32BitsIsNoNumber", "P$100000000", "P0000000002",
                 "PrgNumberLen=10\r\n", "P0000000009"),
      {"LineBothNumberLineAndEndLine",
       "",
       kTwoWritten + "X1\r\nP5 M30\r\nP7\r\nM30\r\n",
       {{"JOB.NC", ProgramFile({"A", "M30"})},
        {"P000009", ProgramFile({"P9", "M30"})},
        {"P000002", ProgramFile({"X1", "P5 M30"})},
        {"P000007", ProgramFile({"P7", "M30"})}},
       "4 Dateien erzeugt.\n"},
      NumberCase("PrgNumberLenIn0xHex", "P7", "P0000000007", "PrgNumberLen=0x0A\r\n",
                 "P0000000009"),
      NumberCase("PrgNumberLenInDollarHex", "P7", "P0000000007", "PrgNumberLen=$A\r\n",
                 "P0000000009"),
      NumberCase("PrgNumberLenNoNumberGives6", "P7", "P000007", "PrgNumberLen=abc\r\n"),
      NumberCase("PrgNumberLenEmptyGives6", "P7", "P000007", "PrgNumberLen=\r\n"),
      NumberCase("PrgNumberLen1", "P77", "P7", "PrgNumberLen=1\r\n", "P9"),
  };
}

// Runs each SplitCase as a test of its own against a fresh program folder.
class ProgsepSplit : public ProgsepTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(ProgsepSplit, Splits) {
  const SplitCase& c = GetParam();
  WriteSettings(c.more_settings);
  const std::string input = WriteInput("JOB.NC", c.input);

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err), c.message);
  // The folder is made even when no program is written, as the empty-input rows show.
  EXPECT_TRUE(FolderExists(OutputFolder("JOB")));
  EXPECT_EQ(FilesIn(OutputFolder("JOB")), c.files);
}

// The empty first argument gives the instantiation no prefix, and RowName() supplies the row
// names.
INSTANTIATE_TEST_SUITE_P(, ProgsepSplit, testing::ValuesIn(SplitCases()), RowName());

// The second path names no file, yet the run goes on, since only the first argument is taken as
// the input.
TEST_F(ProgsepTest, IgnoresArgumentsAfterTheFirst) {
  WriteSettings();
  const std::string input = WriteInput("JOB.NC", "A\r\nM30\r\n");

  ProcessResult result = Run({input, folder_.Path("missing.nc"), "x"});

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err), "1 Dateien erzeugt.\n");
}

// The mark is dropped and the A with diaeresis is stored as the single byte C4, its Latin-1 code.
TEST_F(ProgsepTest, WritesProgramFilesInTheAnsiCodePage) {
  WriteSettings();
  // UTF-8 with a byte-order mark; "\xC3\x84" is A with diaeresis.
  const std::string input =
      WriteInput("JOB.NC", "\xEF\xBB\xBF(\xC3\x84NDERUNG)\r\nM30\r\n");

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ReadBytes(OutputFolder("JOB") + Sep() + "JOB.NC"),
            "\r\n(\xC4NDERUNG)\r\nM30\r\n");
}

// The old JOB.NC is longer than the new one, so any leftover bytes would show. OTHER belongs to no
// program and must survive.
TEST_F(ProgsepTest, ReplacesFilesInAnExistingOutputFolder) {
  WriteSettings();
  MakeFolder(OutputFolder("JOB"));
  WriteBytes(OutputFolder("JOB") + Sep() + "JOB.NC",
             "old content, longer than the new\r\n");
  WriteBytes(OutputFolder("JOB") + Sep() + "OTHER", "kept\r\n");
  const std::string input = WriteInput("JOB.NC", "A\r\nM30\r\n");

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err), "1 Dateien erzeugt.\n");
  FileMap expected = {{"JOB.NC", ProgramFile({"A", "M30"})}, {"OTHER", "kept\r\n"}};
  EXPECT_EQ(FilesIn(OutputFolder("JOB")), expected);
}

// A folder that cannot be made is only reported: the split is skipped, the count reads 0, and the
// exit code stays 0.
TEST_F(ProgsepTest, SaysSoWhenTheOutputFolderCannotBeMade) {
  // A file where a folder above the output folder should be.
  WriteBytes(MachineDir(), "a file\r\n");
  WriteSettings();
  const std::string input = WriteInput("JOB.NC", "A\r\nM30\r\n");

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err), "Konnte Verzeichnis nicht erzeugen:" +
                                       OutputFolder("JOB") + "\n0 Dateien erzeugt.\n");
}

// PrgNumberLen sits under [Other], not Common, so the default width 6 gives P000007. The existing
// file must come back byte for byte, without the missing key added.
TEST_F(ProgsepTest, LeavesAnExistingSettingsFileAlone) {
  const std::string settings =
      "[Common]\r\nmachinedir=" + MachineDir() + "\r\n[Other]\r\nPrgNumberLen=3\r\n";
  WriteBytes(SettingsPath(), settings);
  const std::string input = WriteInput("JOB.NC", "A\r\nM30\r\nP7\r\nM30\r\n");

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ReadBytes(SettingsPath()), settings);
  FileMap expected = {{"JOB.NC", ProgramFile({"A", "M30"})},
                      {"P000007", ProgramFile({"P7", "M30"})}};
  EXPECT_EQ(FilesIn(OutputFolder("JOB")), expected);
}

// With no settings file the defaults are both used and written, so the programs land in the shared
// temporary folder.
TEST_F(ProgsepTest, WritesTheDefaultSettingsWhenThereAreNone) {
#ifdef _WIN32
  const std::string default_dir = "c:\\temp";
#else
  const std::string default_dir = "/tmp";
#endif
  // A name of its own, as the programs land in the shared default folder.
  const std::string stem = "progsep-" + ProgramFileName(folder_.path());
  const std::string input = WriteInput(stem + ".nc", "A\r\nM30\r\n");
  const std::string output = default_dir + Sep() + stem;

  ProcessResult result = Run({input});
  // The files are read and the output removed before any check, so the shared folder is cleaned
  // whatever the checks find.
  FileMap files = FilesIn(output);
  std::error_code ignored;
  std::filesystem::remove_all(NativePath(output), ignored);

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err), "1 Dateien erzeugt.\n");
  // The keys come in the order ReadSettings writes them: machinedir, then PrgNumberLen.
  EXPECT_EQ(ReadBytes(SettingsPath()),
            "[Common]\r\nmachinedir=" + default_dir + "\r\nPrgNumberLen=6\r\n");
  FileMap expected = {{stem + ".nc", ProgramFile({"A", "M30"})}};
  EXPECT_EQ(files, expected);
}

TEST_F(ProgsepTest, EndsWithExitCode1WhenTheSettingsCannotBeWritten) {
  // The settings step fails, so the run stops with exit code 1 before any split and shows no
  // count.
  MakeFolder(SettingsPath());  // a folder where the settings file would go
  const std::string input = WriteInput("JOB.NC", "A\r\nM30\r\n");

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(WithoutCR(result.err).find("Dateien erzeugt"), std::string::npos);
}

TEST_F(ProgsepTest, EndsWithExitCode1WhenAProgramFileCannotBeWritten) {
  WriteSettings();
  // A folder where the second program file would go.
  MakeFolder(OutputFolder("JOB") + Sep() + "P000001");
  // JOB.NC is written first; the second program would be P000001, which is a folder, so Split
  // stops there. C is never written, and FilesIn skips the folder.
  const std::string input = WriteInput("JOB.NC", "A\r\nM30\r\nB\r\nM30\r\nC\r\nM30\r\n");

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err, "");
  EXPECT_EQ(WithoutCR(result.err).find("Dateien erzeugt"), std::string::npos);
  FileMap expected = {{"JOB.NC", ProgramFile({"A", "M30"})}};
  EXPECT_EQ(FilesIn(OutputFolder("JOB")), expected);
}

// A width far beyond any file name fails as the longest width does, on the
// same file name, and without first padding the number to gigabytes.
TEST_F(ProgsepTest, FailsOnAWidthBeyondAnyFileNameAsOnTheLongest) {
  const std::string input = WriteInput("JOB.NC", "A\r\nM30\r\nB\r\nM30\r\n");
  // "P" and 255 characters: one more than a file name can have.
  const std::string name = "P" + std::string(254, '0') + "1";
  for (const char* width : {"255", "2000000000"}) {
    SCOPED_TRACE(width);
    WriteSettings("PrgNumberLen=" + std::string(width) + "\r\n");

    const ProcessResult result = Run({input});

    EXPECT_EQ(result.exit_code, 1);
    // Only the start of the error output is printed on failure, since it holds a very long path.
    EXPECT_NE(result.err.find(name), std::string::npos) << result.err.substr(0, 400);
    EXPECT_EQ(result.err.find("Dateien erzeugt"), std::string::npos);
    FileMap expected = {{"JOB.NC", ProgramFile({"A", "M30"})}};
    EXPECT_EQ(FilesIn(OutputFolder("JOB")), expected);
  }
}

// Programs named alike in one run: the later ones get "_2", "_3", ... so that
// none replaces another, and each is counted.
struct SameNameCase {
  const char* name;
  std::string more_settings;
  std::string input_name;
  std::string input;
  FileMap files;
  const char* message;
};

// In the first row, P5 repeats: the first program keeps JOB.NC, then come P000005 and P000005_2. D
// has no number line and carries 5 over, becoming P000005_3. Width 0 makes the number part empty,
// giving P and then P_2. An input named P000001 claims that name first, so the second program,
// numbered 1, becomes P000001_2.
const SameNameCase kSameNameCases[] = {
    {"SameNumberTwiceAndCarriedOver",
     "",
     "JOB.NC",
     "P5\r\nA\r\nM30\r\nP5\r\nB\r\nM30\r\nP5\r\nC\r\nM30\r\nD\r\nM30\r\n",
     {{"JOB.NC", ProgramFile({"P5", "A", "M30"})},
      {"P000005", ProgramFile({"P5", "B", "M30"})},
      {"P000005_2", ProgramFile({"P5", "C", "M30"})},
      {"P000005_3", ProgramFile({"D", "M30"})}},
     "4 Dateien erzeugt.\n"},
    {"PrgNumberLen0NamesEveryLaterFileP",
     "PrgNumberLen=0\r\n",
     "JOB.NC",
     "A\r\nM30\r\nP1\r\nM30\r\nP2\r\nM30\r\n",
     {{"JOB.NC", ProgramFile({"A", "M30"})},
      {"P", ProgramFile({"P1", "M30"})},
      {"P_2", ProgramFile({"P2", "M30"})}},
     "3 Dateien erzeugt.\n"},
    {"InputsNameTakenByTheFirstProgram",
     "",
     "P000001",
     "A\r\nM30\r\nB\r\nM30\r\n",
     {{"P000001", ProgramFile({"A", "M30"})}, {"P000001_2", ProgramFile({"B", "M30"})}},
     "2 Dateien erzeugt.\n"},
};

class ProgsepSameName : public ProgsepTest,
                        public testing::WithParamInterface<SameNameCase> {};

TEST_P(ProgsepSameName, GetsDistinctNames) {
  const SameNameCase& c = GetParam();
  WriteSettings(c.more_settings);
  const std::string input = WriteInput(c.input_name, c.input);

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err), c.message);
  // Stem drops .NC from JOB.NC; P000001 has no dot and names its folder whole.
  EXPECT_EQ(FilesIn(OutputFolder(Stem(c.input_name))), c.files);
}

INSTANTIATE_TEST_SUITE_P(, ProgsepSameName, testing::ValuesIn(kSameNameCases), RowName());

// An input that lies in its own output folder would be replaced by its first
// program: it is kept as it was, the user is told, and the other programs are
// written as ever.
TEST_F(ProgsepTest, NeverReplacesTheInputWithItsFirstProgram) {
  WriteSettings();
  MakeFolder(OutputFolder("JOB"));
  const std::string content = "A\r\nM30\r\nP7\r\nB\r\nM30\r\n";
  // The input sits in its own output folder under the name its first program would take.
  const std::string input = OutputFolder("JOB") + Sep() + "JOB.NC";
  WriteBytes(input, content);

  ProcessResult result = Run({input});

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(WithoutCR(result.err),
            "Eingabedatei nicht \xC3\xBC"
            "berschrieben:" +
                input + "\n1 Dateien erzeugt.\n");
  // The input keeps its raw bytes, without the empty first line, and only the P7 program is
  // written and counted.
  FileMap expected = {{"JOB.NC", content}, {"P000007", ProgramFile({"P7", "B", "M30"})}};
  EXPECT_EQ(FilesIn(OutputFolder("JOB")), expected);
}

}  // namespace
