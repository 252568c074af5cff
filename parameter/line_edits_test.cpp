// The edits driven in-process on a loaded file; the exports' argument
// handling and messages are tested through the substitute host.
#include "parameter/line_edits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/testing.h"
#include "parameter/param_file.h"
#include "parameter/param_state.h"

namespace {

// SetUp calls CreateParamState before each test. Load writes the lines as a file under dir_ and
// reads it back, so every case works on records made by the real loader.
class LineEdits : public ::testing::Test {
 protected:
  void SetUp() override { CreateParamState(); }

  // Loads |lines| as LoadFile does, with the marker when |marker|.
  void Load(const std::vector<std::string>& lines, bool marker = false) {
    std::string bytes = "\xEF\xBB\xBF";  // UTF-8, for the non-ASCII keys
    for (const std::string& line : lines) bytes += line + "\r\n";
    std::string path = dir_.Child("param.txt");
    WriteBytes(path, bytes);
    ASSERT_TRUE(ReadParamFile(T(path)));
    // The edits expect FileLoaded, and an empty list leaves it false, as a file with no lines
    // does.
    FileLoaded = ParamLines->Count() > 0;
    *NewLinePrefix = marker ? u">> " : u"";
  }

  // The lines as UTF-8, for comparison with plain strings.
  static std::vector<std::string> Lines() {
    std::vector<std::string> result;
    for (TextView line : ParamLines->Lines()) result.push_back(TextToUtf8(line));
    return result;
  }

  // The IndexStr of each record in order; a record inserted by an edit shows as an empty key.
  static std::vector<std::string> Keys() {
    std::vector<std::string> result;
    for (const AIndexEntry* entry : *ParamEntries) {
      result.push_back(TextToUtf8(entry->IndexStr()));
    }
    return result;
  }

  ScopedTempDir dir_;
};

using Strings = std::vector<std::string>;

// Each case reloads "[Cut]" plus one line and edits that line. Trace of "Depth=3.5;" with "4": the
// prefix is empty, LeadingStr gives "Depth=", then a blank and "4" follow, and a ";" is added
// because the old line ends in one, giving "Depth= 4;". The expected texts fix the exact spacing
// and which comment text is kept.
TEST_F(LineEdits, ModLineWorkedExamples) {
  struct {
    const char* old_line;
    const char* id;
    const char* value;
    bool marker;
    const char* expected;
  } cases[] = {
      {"Speed = 100", "SPEED", "120", false, "Speed = 120"},
      {"Speed = 100", "SPEED", "120", true, ">> Speed = 120"},
      {"Depth=3.5;", "depth", "4", false, "Depth= 4;"},
      {"Rate=5 ;", "rate", "9", false, "Rate= 9;"},
      {"Tool: T12", "tool", "T7", false, "Tool: T7"},
      {"  //Mode = A", "Mode", "B", false, "  //Mode = B"},
      {"Tool: T12", "tool", "", false, "Tool: "},
      {"Speed = 1200 ; feed in mm/min", "speed", "1300", false,
       "Speed = 1300 ; feed in mm/min"},
      {"// Depth=5;deep", "depth", "6", false, "// Depth= 6 ;deep"},
      {"Len = 10 ;; old", "len", "11", false, "Len = 11 ;; old"},
      {"Width=40 ; a ; b", "width", "41", false, "Width= 41 ; b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old_line);
    Load({"[Cut]", c.old_line}, c.marker);
    ModLineValue(T(c.id), T(c.value));
    EXPECT_EQ(Lines(), (Strings{"[Cut]", c.expected}));
    // The match leaves CurrentEntry on the edited record.
    EXPECT_EQ(CurrentEntry, (*ParamEntries)[1]);
  }
}

// The appended record takes "Offset=" (the id plus one character) as its leading part and the
// lowered id as its key, which is why the second call finds it.
TEST_F(LineEdits, ModLineAppendsMissingKey) {
  for (bool marker : {false, true}) {
    Load({"Speed=1"}, marker);
    ModLineValue(u"Offset", u"2.5");
    std::string prefix = marker ? ">> " : "";
    EXPECT_EQ(Lines(), (Strings{"Speed=1", prefix + "Offset=2.5"}));
    EXPECT_EQ(Keys(), (Strings{"speed", "offset"}));
    const AIndexEntry* added = ParamEntries->back();
    EXPECT_EQ(CurrentEntry, added);
    EXPECT_EQ(added->LeadingStr(), u"Offset=");
    EXPECT_EQ(added->CommentStr(), u"");
    EXPECT_EQ(added->iType(), 1);

    // The same key again in this load rebuilds the appended line.
    ModLineValue(u"OFFSET", u"3");
    // The second call goes through the rebuild, so the value is written after a blank: "Offset=
    // 3".
    EXPECT_EQ(Lines(), (Strings{"Speed=1", prefix + "Offset= 3"}));
  }
}

// Two rebuilds in a row still give one "> > ". The second builds from the record's pieces, not
// from the line the first one wrote.
TEST_F(LineEdits, ModLineRebuildsTheSameLineEachTime) {
  Load({"Speed = 1200 ; feed in mm/min"}, true);
  ModLineValue(u"speed", u"1");
  ModLineValue(u"speed", u"2");
  EXPECT_EQ(Lines(), (Strings{">> Speed = 2 ; feed in mm/min"}));
}

// Saving, reloading and editing a rebuilt file again gives the same lines, with comments and the
// closing ";" carried over each time.
TEST_F(LineEdits, RebuiltCommentSurvivesSaveAndLoad) {
  Load({"Speed = 1200 ; feed in mm/min", "// Depth=5;deep"});
  ModLineValue(u"speed", u"1");
  ModLineValue(u"depth", u"2");
  Strings first = Lines();
  Load(first);
  ModLineValue(u"speed", u"1");
  ModLineValue(u"depth", u"2");
  EXPECT_EQ(Lines(), first);
}

TEST_F(LineEdits, FindEntryIndexRules) {
  struct {
    const char* key;
    int expected;
  } cases[] = {
      {"speed", 1},   {"SPEED", 1},   {"Speed", 1},   {"// speed", 1},
      {"//speed", 1}, {" speed", -1}, {"speed ", -1}, {"//", 0},
      {"// ", 0},     {"depth", 3},   {"feed", -1},   {"mode: a", 4},
  };
  Load({"[Cut]", "Speed=1", "speed=2", "Depth=3", "Mode: a=b"});
  for (const auto& c : cases) {
    EXPECT_EQ(FindEntryIndex(T(c.key)), c.expected) << c.key;
  }
  // After a hit CurrentEntry rests on the match; after a miss it rests on the last record visited.
  FindEntryIndex(u"speed");
  EXPECT_EQ(CurrentEntry, (*ParamEntries)[1]);
  FindEntryIndex(u"feed");
  EXPECT_EQ(CurrentEntry, ParamEntries->back());
}

// With no records the function returns -1 before the loop, so CurrentEntry keeps the record it
// held.
TEST_F(LineEdits, FindEntryIndexWithoutRecordsKeepsCurrentEntry) {
  Load({"A=1"});
  AIndexEntry* before = CurrentEntry;
  ParamEntries->clear();
  EXPECT_EQ(FindEntryIndex(u"a"), -1);
  EXPECT_EQ(CurrentEntry, before);
}

TEST_F(LineEdits, ModLineEdgeCases) {
  const Strings file = {"[Cut]", "Speed=100", "speed=200"};
  struct {
    const char* id;
    const char* value;
    Strings expected;
  } cases[] = {
      // The first of two lines with the same key.
      {"SPEED", "1", {"[Cut]", "Speed= 1", "speed=200"}},
      {"// Speed", "1", {"[Cut]", "Speed= 1", "speed=200"}},
      // "//" alone is the empty key: the first line without one.
      {"//", "x", {" x", "Speed=100", "speed=200"}},
      // Blanks are an id of their own, compared as they are.
      {"  ", "x", {"[Cut]", "Speed=100", "speed=200", "  =x"}},
      {" speed", "x", {"[Cut]", "Speed=100", "speed=200", " speed=x"}},
  };
  // Trace of "//" with "x": the key is empty and matches "[Cut]", whose record has empty pieces,
  // so the rebuilt line is only a blank and the value: " x".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Load(file);
    ModLineValue(T(c.id), T(c.value));
    EXPECT_EQ(Lines(), c.expected);
    // Each edit keeps one record per line.
    EXPECT_EQ(ParamEntries->size(), ParamLines->Count());
  }
}

// "  " is not trimmed, so the appended record's key is two blanks. The second call finds it and
// rebuilds "  =" plus " y".
TEST_F(LineEdits, BlankIdAppendedOnceThenRebuilt) {
  Load({"A=1"});
  ModLineValue(u"  ", u"x");
  ModLineValue(u"  ", u"y");
  EXPECT_EQ(Lines(), (Strings{"A=1", "  = y"}));
}

// "//B" is compared as "b", and its appended record keeps "b" as key. So "//b" finds that line,
// and the rebuilt line keeps "B" from the first call.
TEST_F(LineEdits, SlashIdAppendedOnceThenRebuilt) {
  Load({"A=1"});
  ModLineValue(u"//B", u"x");
  ModLineValue(u"//b", u"y");
  EXPECT_EQ(Lines(), (Strings{"A=1", "//B= y"}));
}

// An empty id returns after the message, before any search, so CurrentEntry does not move.
TEST_F(LineEdits, EmptyIdChangesNothing) {
  Load({"A=1"});
  AIndexEntry* before = CurrentEntry;
  ModLineValue(u"", u"x");
  AddLineBeforeKey(u"", u"x");
  EXPECT_EQ(Lines(), (Strings{"A=1"}));
  EXPECT_EQ(CurrentEntry, before);
}

// Inserted lines get records with an empty key, which keeps ParamEntries in step, and CurrentEntry
// ends on the new record.
TEST_F(LineEdits, InsertWorkedExamples) {
  const Strings file = {"[Cut]", "Speed=100", "Depth=3"};
  Load(file);
  EXPECT_EQ(Keys(), (Strings{"", "speed", "depth"}));

  AddLineBeforeKey(u"depth", u"Gap=2");
  EXPECT_EQ(Lines(), (Strings{"[Cut]", "Speed=100", "Gap=2", "Depth=3"}));
  EXPECT_EQ(Keys(), (Strings{"", "speed", "", "depth"}));
  EXPECT_EQ(CurrentEntry, (*ParamEntries)[2]);

  Load(file);
  AddLineBeforeKey(u"feed", u"Gap=2");
  EXPECT_EQ(Lines(), file);

  Load(file);
  AddLineAtPosition(1, u"; tools");
  EXPECT_EQ(Lines(), (Strings{"[Cut]", "; tools", "Speed=100", "Depth=3"}));
  EXPECT_EQ(Keys(), (Strings{"", "", "speed", "depth"}));
  EXPECT_EQ(CurrentEntry, (*ParamEntries)[1]);

  Load(file);
  // Position 3 equals the line count, so the line is appended.
  AddLineAtPosition(3, u"End=1");
  EXPECT_EQ(Lines(), (Strings{"[Cut]", "Speed=100", "Depth=3", "End=1"}));
  EXPECT_EQ(Keys(), (Strings{"", "speed", "depth", ""}));

  // Position 0 and below change neither the lines nor CurrentEntry.
  for (int position : {0, -2}) {
    Load(file);
    AIndexEntry* before = CurrentEntry;
    AddLineAtPosition(position, u"X=1");
    EXPECT_EQ(Lines(), file);
    EXPECT_EQ(CurrentEntry, before);
  }
}

// A match at position 0 inserts at the top here, while AddLineAtPosition rejects 0.
TEST_F(LineEdits, AddLineBeforeFirstLineInsertsAtTheTop) {
  Load({"Speed=100", "Depth=3"});
  AddLineBeforeKey(u"SPEED", u"; top");
  EXPECT_EQ(Lines(), (Strings{"; top", "Speed=100", "Depth=3"}));
  EXPECT_EQ(Keys(), (Strings{"", "speed", "depth"}));
}

TEST_F(LineEdits, AddLinePastTheEndAppends) {
  Load({"Speed=100", "Depth=3"});
  // 99 is clamped to the count of 2.
  AddLineAtPosition(99, u"End=1");
  EXPECT_EQ(Lines(), (Strings{"Speed=100", "Depth=3", "End=1"}));
  EXPECT_EQ(Keys(), (Strings{"speed", "depth", ""}));
  EXPECT_EQ(CurrentEntry, ParamEntries->back());
}

// "Feed=5" gets an empty key, so ModLine "feed" misses it and appends "feed=6". Both
// AddLineBeforeKey calls for "gap" find nothing, the second because the inserted "Gap=1" has no
// key either.
TEST_F(LineEdits, InsertedLineHasNoKeyUntilReload) {
  Load({"A=1"});
  AddLineAtPosition(1, u"Feed=5");
  ModLineValue(u"feed", u"6");
  EXPECT_EQ(Lines(), (Strings{"A=1", "Feed=5", "feed=6"}));
  AddLineBeforeKey(u"gap", u"x");
  AddLineAtPosition(1, u"Gap=1");
  AddLineBeforeKey(u"gap", u"x");
  EXPECT_EQ(Lines(), (Strings{"A=1", "Gap=1", "Feed=5", "feed=6"}));
}

// After a reload the marker is part of the key: "> > Depth= 4;" is indexed as "> > depth". So
// "depth" misses and appends, while "> > depth" matches and its rebuild puts a second "> > "
// before the leading part.
TEST_F(LineEdits, MarkerTwiceAfterReloadWithMarker) {
  Load({"Depth=3.5;"}, true);
  ModLineValue(u"depth", u"4");
  ModLineValue(u"depth", u"4");
  EXPECT_EQ(Lines(), (Strings{">> Depth= 4;"}));
  Load(Lines(), true);
  EXPECT_EQ(Keys(), (Strings{">> depth"}));
  ModLineValue(u"depth", u"5");  // no longer the key: appended
  ModLineValue(u">> depth", u"5");
  EXPECT_EQ(Lines(), (Strings{">> >> Depth= 5;", ">> depth=5"}));
}

// LowerCaseAscii leaves ö and Ł alone, and KeysEqualIgnoringCase matches them to their capitals.
TEST_F(LineEdits, NonAsciiKeysIgnoreCase) {
  Load({"Größe=1", "Łuk=2"});
  ModLineValue(u"GRÖßE", u"3");
  ModLineValue(u"łuk", u"4");
  EXPECT_EQ(Lines(), (Strings{"Größe= 3", "Łuk= 4"}));
}

// A load that replaces the lists releases the records of the last one, but
// the record CurrentEntry holds keeps its texts, whichever kind it is.
TEST_F(LineEdits, CurrentEntryOutlivesTheLoadThatReplacesItsList) {
  struct {
    const char* name;
    void (*edit)();
  } cases[] = {
      {"loaded", [] {}},
      {"rebuilt", [] { ModLineValue(u"speed", u"2"); }},
      {"appended", [] { ModLineValue(u"Feed", u"3"); }},
      {"inserted", [] { AddLineAtPosition(1, u"x=1"); }},
  };
  // Each kind of record is read before and after the emptying load: one as loaded, one rebuilt
  // with its own copy, one appended and one inserted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load({"Speed = 1 ; feed in mm", "Depth=2"});
    c.edit();
    const Text leading(CurrentEntry->LeadingStr());
    const Text key = CurrentEntry->IndexStr();
    const Text comment = CurrentEntry->CommentStr();
    const int32_t type = CurrentEntry->iType();
    Load({});  // no lines: CurrentEntry is not replaced
    EXPECT_TRUE(ParamEntries->empty());
    EXPECT_EQ(CurrentEntry->LeadingStr(), leading);
    EXPECT_EQ(CurrentEntry->IndexStr(), key);
    EXPECT_EQ(CurrentEntry->CommentStr(), comment);
    EXPECT_EQ(CurrentEntry->iType(), type);
  }
}

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
// The peak resident memory of this process so far, in kB.
long PeakResidentKb() {
  // VmHWM is the peak resident set size in kB; the result is -1 when that line is absent.
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return -1;
}
#endif

// Loads of the same file, one after another, free what the load before made
// (the records, and their texts of their own after an edit): the peak stays
// where the first load put it.
TEST_F(LineEdits, RepeatedLoadsDoNotGrow) {
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
  // The first peak is taken after one load and one rebuild, so it already includes the records and
  // a detached copy.
  std::vector<std::string> lines;
  for (int i = 0; i < 50000; ++i) {
    lines.push_back("Key" + std::to_string(i) + " = " + std::to_string(i) + " ; mm");
  }
  Load(lines);
  ModLineValue(u"key7", u"8");
  const long first = PeakResidentKb();
  // Stops here when the status file gave no reading.
  ASSERT_GT(first, 0);
  // Each round also appends a record for "new", so appended records are released by the next load
  // as well.
  for (int i = 0; i < 100; ++i) {
    Load(lines);
    ModLineValue(u"key7", u"8");
    ModLineValue(u"new", u"1");
  }
  // One load of these 1.2 MB made about 8 MB of records before they were
  // released: a hundred would have made 800 MB.
  EXPECT_LT(PeakResidentKb() - first, 16 * 1024);
#else
  GTEST_SKIP() << "measured where the peak resident memory is known";
#endif
}

}  // namespace
