// The parameter library as the host sees it: built, loaded from disk by the
// substitute host orvohost and driven by scripts of macro calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/file_faults.h"
#include "common/testing.h"

namespace {

// The same ten lines as the parse test, so the lines ModLine rebuilds show each record's leading
// text and comment tail as parsed.
const char kTenLines[] =
    "Speed = 1200 ; feed in mm/min\r\n"
    "Tool:T12\r\n"
    "// Depth=5;deep\r\n"
    "Mode: a=b\r\n"
    "Time: 10:30 ; t\r\n"
    "Len = 10 ;; old\r\n"
    "Note;x=1\r\n"
    "Width=40 ; a ; b\r\n"
    "Gap=2;\r\n"
    "[Section]\r\n";

// The library's message texts, compared whole, line by line, with what the host wrote to standard
// error.
const char kNotLoaded[] = "File was not correct Loaded";
const char kEmptyId[] = "ID String is empty";
const char kNoLines[] = "File does not Contains Valid Lines!";
const char kNoHost[] = "Could not Connect to Cam System";

// A text argument of a script line.
std::string Quote(const std::string& text) {
  // Each quote inside the text is doubled and the whole is wrapped in quotes: a"b becomes "a""b".
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The second argument is the marker flag; only 1 asks for the ">> " prefix (see MarkerOnlyForOne).
std::string LoadLine(const std::string& path, int marker) {
  return "LoadFile " + Quote(path) + " " + std::to_string(marker) + "\n";
}

std::string Missing(const std::string& path) {
  // The path stands unquoted, so an empty one gives two spaces: "File  does not exists!".
  return "File " + path + " does not exists!";
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  // CRs go first, so CR LF endings split as LF ones do. A final LF adds no empty line, and empty
  // text gives no lines, which equals Lines{}.
  std::string plain = WithoutCR(text);
  size_t start = 0;
  while (start < plain.size()) {
    size_t end = plain.find('\n', start);
    if (end == std::string::npos) end = plain.size();
    lines.push_back(plain.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

using Lines = std::vector<std::string>;

class ParameterLibrary : public ::testing::Test {
 protected:
  // Bytes go to disk as given, so endings and encoding marks are exact. The default name makes
  // cases in a loop overwrite one file, so each case starts from its own content.
  std::string File(const std::string& bytes, const std::string& name = "p.txt") {
    std::string path = dir_.Child(name);
    WriteBytes(path, bytes);
    return path;
  }

  // Writes |script| for Execute.
  std::string Script(const std::string& script) {
    std::string path = dir_.Child("script.txt");
    WriteBytes(path, script);
    return path;
  }

  // Runs the script at |script_path| in |host|; |messages_| gets the lines
  // on standard error, |out_| standard output.
  void Execute(const std::string& script_path, const char* host = "orvohost") {
    // The host gets the built library and the script. It must exit with 0 even when the library
    // shows messages, since those arrive on standard error.
    ProcessResult result =
        RunProcess(BuiltProgram(host), {BuiltLibrary("parameter"), script_path});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    messages_ = SplitLines(result.err);
    out_ = WithoutCR(result.out);
  }

  void Run(const std::string& script, const char* host = "orvohost") {
    Execute(Script(script), host);
  }

  ScopedTempDir dir_;
  Lines messages_;
  std::string out_;
};

// Each id reaches its line through IndexStr: "Mode: A" matches because "=" is the separator, and
// "//" lands on [Section], the one keyless line, rebuilt as " X". The comment tail written back is
// the one as loaded: "Width" keeps only "; b", and "// Depth" keeps "deep", which CommentStr cut
// to "eep".
TEST_F(ParameterLibrary, TenLineExampleSeenThroughModLine) {
  std::string path = File(kTenLines);
  Run(LoadLine(path, 0) +
      "ModLine \"SPEED\" \"1\"\n"
      "ModLine \"tool\" \"2\"\n"
      "ModLine \"Depth\" \"3\"\n"
      "ModLine \"Mode: A\" \"4\"\n"
      "ModLine \"time\" \"5\"\n"
      "ModLine \"len\" \"6\"\n"
      "ModLine \"note;x\" \"7\"\n"
      "ModLine \"width\" \"8\"\n"
      "ModLine \"gap\" \"9\"\n"
      "ModLine \"//\" \"X\"\n"
      "SaveFile\n");
  EXPECT_EQ(messages_, Lines{});
  EXPECT_EQ(ReadBytes(path),
            "Speed = 1 ; feed in mm/min\r\n"
            "Tool: 2\r\n"
            "// Depth= 3 ;deep\r\n"
            "Mode: a= 4\r\n"
            "Time: 5 ; t\r\n"
            "Len = 6 ;; old\r\n"
            "Note;x= 7\r\n"
            "Width= 8 ; b\r\n"
            "Gap= 9;\r\n"
            " X\r\n");
}

TEST_F(ParameterLibrary, SaveWritesEveryLineWithCrLf) {
  std::string path = File("a=1\nb=2\rc=3\r\n\r\nlast");
  // A lone LF, a lone CR, CR LF, an empty line and a last line without an ending all come back
  // with CR LF. The second save writes the same bytes.
  Run(LoadLine(path, 0) + "SaveFile\nSaveFile\n");
  EXPECT_EQ(messages_, Lines{});
  EXPECT_EQ(ReadBytes(path), "a=1\r\nb=2\r\nc=3\r\n\r\nlast\r\n");
}

TEST_F(ParameterLibrary, EncodingKeptOnSave) {
  // The script is ANSI: "\xE4" is ä.
  const std::string script_tail = "ModLine \"k\" \"\xE4\"\nSaveFile\n";
  struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"ansi", "k=1\r\n\xFC=2\r\n", "k= \xE4\r\n\xFC=2\r\n"},
      {"utf-8", "\xEF\xBB\xBFk=1\r\n\xC3\xBC=2\r\n",
       "\xEF\xBB\xBFk= \xC3\xA4\r\n\xC3\xBC=2\r\n"},
      {"utf-16le", Utf16WithMark(u"k=1\r\n\u00FC=2\r\n", false),
       Utf16WithMark(u"k= \u00E4\r\n\u00FC=2\r\n", false)},
      {"utf-16be", Utf16WithMark(u"k=1\r\n\u0142=2\r\n", true),
       Utf16WithMark(u"k= \u00E4\r\n\u0142=2\r\n", true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // File reuses p.txt, so each case starts from its own bytes. Only the value changes, written
    // in the encoding the file was read in; the untouched second line must come back byte for
    // byte.
    std::string path = File(c.before);
    Run(LoadLine(path, 0) + script_tail);
    EXPECT_EQ(messages_, Lines{});
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

TEST_F(ParameterLibrary, FailedHostTestFetchesNoArgument) {
  std::string path = File("a=1\r\n");
  // The variant of the host without the "DLLVARSXX" structure.
  Run("@trace\n" + LoadLine(path, 1) + "SaveFile\n", "orvohost_no_struct");
  // With @trace the host prints each host call on standard output. Only GetStructPtr appears, so
  // the failed test fetched neither argument, and SaveFile is then refused.
  EXPECT_EQ(messages_, (Lines{kNoHost, kNotLoaded}));
  EXPECT_EQ(out_, "> OrvoGetStructPtr \"DLLVARSXX\"\n");
}

TEST_F(ParameterLibrary, MissingFileMessages) {
  std::string folder = dir_.Child("folder");
  MakeFolder(folder);
  std::string missing = dir_.Child("missing.txt");
  struct {
    std::string path_argument;
    std::string message;
  } cases[] = {
      {Quote(missing), Missing(missing)},
      {Quote(folder), Missing(folder)},
      {"\"\"", "File  does not exists!"},
      {"null", "File  does not exists!"},
  };
  // A folder counts as missing, and the argument null reads as an empty path.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path_argument);
    Run("@trace\nLoadFile " + c.path_argument + " 1\nSaveFile\n");
    EXPECT_EQ(messages_, (Lines{c.message, kNotLoaded}));
    // Both arguments were fetched before the test for the file.
    EXPECT_EQ(out_,
              "> OrvoGetStructPtr \"DLLVARSXX\"\n"
              "> OrvoNexlexLoadString\n"
              "> OrvoNexlexLoadInt 0\n");
  }
}

TEST_F(ParameterLibrary, NothingLoadedRefusesWithoutFetching) {
  // Before any LoadFile, each export refuses before it fetches an argument, so the trace stays
  // empty.
  Run("@trace\n"
      "SaveFile\n"
      "ModLine \"a\" \"1\"\n"
      "AddLine 1 \"x\"\n"
      "AddLineBefore \"a\" \"x\"\n");
  EXPECT_EQ(messages_, (Lines{kNotLoaded, kNotLoaded, kNotLoaded, kNotLoaded}));
  EXPECT_EQ(out_, "");
}

TEST_F(ParameterLibrary, EmptyIdFetchesBothArguments) {
  std::string path = File("a=1\r\n");
  Run(LoadLine(path, 0) +
      "@trace\n"
      "ModLine \"\" \"1\"\n"
      "AddLineBefore \"\" \"x\"\n"
      "AddLine -2 \"x\"\n"
      "AddLineBefore \"b\" \"x\"\n"
      "SaveFile\n");
  // @trace comes after the load, so out_ shows only these calls: two strings each for ModLine and
  // both AddLineBefore calls, and the int then the string for AddLine. Only the two empty ids
  // bring a message; the position -2 and the absent key "b" bring none, and the file never
  // changes.
  EXPECT_EQ(messages_, (Lines{kEmptyId, kEmptyId}));
  EXPECT_EQ(out_,
            "> OrvoNexlexLoadString\n> OrvoNexlexLoadString\n"
            "> OrvoNexlexLoadString\n> OrvoNexlexLoadString\n"
            "> OrvoNexlexLoadInt 0\n> OrvoNexlexLoadString\n"
            "> OrvoNexlexLoadString\n> OrvoNexlexLoadString\n");
  EXPECT_EQ(ReadBytes(path), "a=1\r\n");
}

TEST_F(ParameterLibrary, EmptyFileAndOneEmptyLine) {
  std::string empty = File("", "empty.txt");
  Run(LoadLine(empty, 1) + "SaveFile\nModLine \"a\" \"1\"\n");
  // A file of no lines leaves nothing loaded, so both later calls are refused and the file is not
  // written.
  EXPECT_EQ(messages_, (Lines{kNoLines, kNotLoaded, kNotLoaded}));
  EXPECT_EQ(ReadBytes(empty), "");

  // One empty line is a line: the file loads, with one keyless record.
  std::string one = File("\r\n", "one.txt");
  Run(LoadLine(one, 0) + "ModLine \"//\" \"v\"\nSaveFile\n");
  EXPECT_EQ(messages_, Lines{});
  EXPECT_EQ(ReadBytes(one), " v\r\n");
}

// What each ending of LoadFile leaves behind, seen through the calls after
// it: whether a file is loaded, the marker, the path written and the lines.
TEST_F(ParameterLibrary, WhatEachLoadFileEndingLeaves) {
  std::string first = File("a=1\r\nb=2\r\n", "first.txt");
  std::string second = File("c=3\r\n", "second.txt");
  std::string empty = File("", "empty.txt");
  std::string missing = dir_.Child("missing.txt");

  // Failed host test after a good load: nothing may be touched any more.
  Run(LoadLine(first, 1) + "ModLine \"a\" \"5\"\n@no-struct\n" +
      "LoadFile \"whatever\" 0\nSaveFile\nModLine \"a\" \"6\"\n");
  // The unsaved ModLine is lost: after the failed host test SaveFile is refused, so first keeps
  // its old bytes.
  EXPECT_EQ(messages_, (Lines{kNoHost, kNotLoaded, kNotLoaded}));
  EXPECT_EQ(ReadBytes(first), "a=1\r\nb=2\r\n");

  Run(LoadLine(first, 1) + "ModLine \"a\" \"5\"\n" + LoadLine(missing, 0) +
      "SaveFile\nAddLine 1 \"x\"\n");
  // A missing file after a good load also leaves nothing loaded, so first is never written.
  EXPECT_EQ(messages_, (Lines{Missing(missing), kNotLoaded, kNotLoaded}));
  EXPECT_EQ(ReadBytes(first), "a=1\r\nb=2\r\n");

  Run(LoadLine(first, 0) + LoadLine(empty, 1) + "SaveFile\nAddLineBefore \"a\" \"x\"\n");
  // Neither file is written after the empty load.
  EXPECT_EQ(messages_, (Lines{kNoLines, kNotLoaded, kNotLoaded}));
  EXPECT_EQ(ReadBytes(first), "a=1\r\nb=2\r\n");
  EXPECT_EQ(ReadBytes(empty), "");

  // A good load replaces the lines of the last one, also of the same file
  // loaded twice, and saves to its own path.
  Run(LoadLine(first, 0) + LoadLine(second, 1) + LoadLine(second, 1) +
      "ModLine \"c\" \"4\"\nAddLine 99 \"end\"\nSaveFile\n");
  // Loading second again replaces its lines rather than adding to them. The marker goes on the
  // rebuilt line but not on the line AddLine 99 puts past the end.
  EXPECT_EQ(messages_, Lines{});
  EXPECT_EQ(ReadBytes(first), "a=1\r\nb=2\r\n");
  EXPECT_EQ(ReadBytes(second), ">> c= 4\r\nend\r\n");
}

TEST_F(ParameterLibrary, MarkerOnlyForOne) {
  struct {
    int flag;
    const char* expected;
  } cases[] = {
      {1, ">> a= 2\r\n>> b=3\r\n"},
      {0, "a= 2\r\nb=3\r\n"},
      {2, "a= 2\r\nb=3\r\n"},
      {-1, "a= 2\r\nb=3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    std::string path = File("a=1\r\n");
    Run(LoadLine(path, c.flag) + "ModLine \"a\" \"2\"\nModLine \"b\" \"3\"\nSaveFile\n");
    // Only 1 sets the marker; 2 and -1 behave as 0. The rebuilt a and the b that ModLine appends
    // both get ">> ".
    EXPECT_EQ(ReadBytes(path), c.expected);
  }
}

TEST_F(ParameterLibrary, MarkerAgainAfterReloadWithMarker) {
  std::string path = File("Depth=3.5;\r\n");
  Run(LoadLine(path, 1) + "ModLine \"depth\" \"4\"\nModLine \"depth\" \"4\"\n" +
      "SaveFile\n" + LoadLine(path, 1) + "ModLine \">> depth\" \"5\"\n" + "SaveFile\n");
  // Two rebuilds before the first save stack no prefix. After the reload, the prefix that save
  // wrote is part of the key, so the id ">> depth" finds the line and ">> " goes in front once
  // more.
  EXPECT_EQ(ReadBytes(path), ">> >> Depth= 5;\r\n");
}

TEST_F(ParameterLibrary, ModLineWorkedExamples) {
  std::string path =
      File("Speed = 100\r\nDepth=3.5;\r\nRate=5 ;\r\nTool: T12\r\n  //Mode = A\r\n");
  Run(LoadLine(path, 0) +
      "ModLine \"SPEED\" \"120\"\n"
      "ModLine \"depth\" \"4\"\n"
      "ModLine \"rate\" \"9\"\n"
      "ModLine \"tool\" \"T7\"\n"
      "ModLine \"Mode\" \"B\"\n"
      "ModLine \"Offset\" \"2.5\"\n"
      "ModLine \"OFFSET\" \"3\"\n"
      "SaveFile\n");
  // Offset is absent, so the first ModLine appends it, and the second, in another case, finds and
  // rebuilds it. A line ending in ";" keeps it, and the blank before it goes ("Rate= 9;").
  EXPECT_EQ(ReadBytes(path),
            "Speed = 120\r\nDepth= 4;\r\nRate= 9;\r\nTool: T7\r\n"
            "  //Mode = B\r\nOffset= 3\r\n");
}

// The comment comes from the line as loaded: a second rebuild in the same
// load must not take the ";" that the first one wrote for the comment's own.
TEST_F(ParameterLibrary, TwoRebuildsInOneLoadEqualOne) {
  struct {
    const char* line;
    const char* rebuilt;  // with the value 3
  } cases[] = {
      {"R=1 ;; ", "R= 3 ;; ;"},
      {"R=1;  ", "R= 3 ;  ;"},
      {"R=1;;\t", "R= 3 ;;\t;"},
      {"R=1 ; note", "R= 3 ; note"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string before = std::string(c.line) + "\r\n";
    std::string once = File(before, "once.txt");
    std::string twice = File(before, "twice.txt");
    // once gets one rebuild and twice gets two, with the same final value 3.
    Run(LoadLine(once, 0) + "ModLine \"r\" \"3\"\nSaveFile\n" + LoadLine(twice, 0) +
        "ModLine \"r\" \"2\"\nModLine \"r\" \"3\"\nSaveFile\n");
    EXPECT_EQ(messages_, Lines{});
    EXPECT_EQ(ReadBytes(once), std::string(c.rebuilt) + "\r\n");
    EXPECT_EQ(ReadBytes(twice), std::string(c.rebuilt) + "\r\n");
  }

  // A comment that does not end the line in ";" also comes through a save,
  // a load and a rebuild.
  std::string path = File("A=1 ; note\r\n");
  Run(LoadLine(path, 0) + "ModLine \"a\" \"2\"\nSaveFile\n" + LoadLine(path, 0) +
      "ModLine \"a\" \"3\"\nModLine \"a\" \"4\"\nSaveFile\n");
  EXPECT_EQ(messages_, Lines{});
  // Saved as "A= 2 ; note", then reloaded and rebuilt twice, the comment still comes out once.
  EXPECT_EQ(ReadBytes(path), "A= 4 ; note\r\n");
}

TEST_F(ParameterLibrary, InsertWorkedExamples) {
  struct {
    const char* calls;
    const char* expected;
  } cases[] = {
      {"AddLineBefore \"depth\" \"Gap=2\"\n",
       "[Cut]\r\nSpeed=100\r\nGap=2\r\nDepth=3\r\n"},
      {"AddLineBefore \"feed\" \"x\"\n", "[Cut]\r\nSpeed=100\r\nDepth=3\r\n"},
      {"AddLine 1 \"; tools\"\n", "[Cut]\r\n; tools\r\nSpeed=100\r\nDepth=3\r\n"},
      {"AddLine 3 \"End=1\"\n", "[Cut]\r\nSpeed=100\r\nDepth=3\r\nEnd=1\r\n"},
      {"AddLine 0 \"x\"\nAddLine -2 \"x\"\n", "[Cut]\r\nSpeed=100\r\nDepth=3\r\n"},
      // Chosen: before the first line, and past the end, as for any other.
      {"AddLineBefore \"//\" \"top\"\n", "top\r\n[Cut]\r\nSpeed=100\r\nDepth=3\r\n"},
      {"AddLine 7 \"End=1\"\n", "[Cut]\r\nSpeed=100\r\nDepth=3\r\nEnd=1\r\n"},
      // The inserted line has no key: the records stay in step with the
      // lines, so the edit after it lands on the right line.
      {"AddLine 1 \"Feed=5\"\nModLine \"feed\" \"6\"\nModLine \"depth\" "
       "\"4\"\n",
       "[Cut]\r\nFeed=5\r\nSpeed=100\r\nDepth= 4\r\nfeed=6\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calls);
    std::string path = File("[Cut]\r\nSpeed=100\r\nDepth=3\r\n");
    Run(LoadLine(path, 0) + c.calls + "SaveFile\n");
    EXPECT_EQ(messages_, Lines{});
    // AddLine n puts the line after the first n lines: 1 puts it after [Cut], and 3 at the end. 0
    // and -2 change nothing and show no message. In the last case Feed=5 gets a keyless record, so
    // ModLine "feed" appends feed=6 at the end.
    EXPECT_EQ(ReadBytes(path), c.expected);
  }
}

TEST_F(ParameterLibrary, FileThatCannotBeRead) {
  UnreadableFile file(dir_.Child("locked.txt"), "a=1\r\n");
  std::string good = File("a=1\r\n");
  // The failed load also drops the good one before it, so SaveFile and ModLine are both refused.
  Run(LoadLine(good, 1) + LoadLine(file.path(), 1) + "SaveFile\nModLine \"a\" \"2\"\n");
  ASSERT_EQ(messages_.size(), 3u);
  std::string prefix = "File " + file.path() + " could not be read: ";
  // Only the prefix is fixed; the reason after it is only checked to be there.
  EXPECT_EQ(messages_[0].substr(0, prefix.size()), prefix);
  EXPECT_GT(messages_[0].size(), prefix.size());
  EXPECT_EQ(messages_[1], kNotLoaded);
  EXPECT_EQ(messages_[2], kNotLoaded);
}

TEST_F(ParameterLibrary, FailedSaveKeepsTheOldFileWhole) {
  const std::string before = "a=1\r\nb=2\r\n";
  std::string path = File(before);
  std::string script =
      Script(LoadLine(path, 0) + "ModLine \"a\" \"22222222\"\nSaveFile\n");
  {
    // While blocker lives, the save fails with a write error; ReadBytes then checks that the old
    // file is still whole.
    ReplaceBlocker blocker(path);
    Execute(script);
  }
  ASSERT_EQ(messages_.size(), 1u);
  std::string prefix = "File " + path + " could not be written: ";
  EXPECT_EQ(messages_[0].substr(0, prefix.size()), prefix);
  EXPECT_EQ(ReadBytes(path), before);
}

}  // namespace
