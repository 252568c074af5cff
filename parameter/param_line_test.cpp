/*
 * Checks ParseParamLine against tables of lines with their expected leading text, key, comment and
 * kind. It also checks the 511-character comment cut and the two-on search of LastSubstringPos.
 */
#include "parameter/param_line.h"

#include <gtest/gtest.h>

#include "common/testing.h"

namespace {

struct LineCase {
  const char* line;
  const char* leading;
  const char* key;
  const char* comment;
  int type;
};

// |line| outlives |entry|, which only views it.
void ExpectParsed(const LineCase& c) {
  SCOPED_TRACE(c.line);
  const Text line = T(c.line);
  AIndexEntry entry;
  ParseParamLine(line, &entry);
  EXPECT_EQ(entry.LeadingStr(), T(c.leading));
  EXPECT_EQ(entry.IndexStr(), T(c.key));
  EXPECT_EQ(entry.CommentStr(), T(c.comment));
  EXPECT_EQ(entry.iType(), c.type);
  EXPECT_EQ(entry.AdditionalValueStr(), u"");
}

// In "// Depth=5;deep" the character right after ";" is skipped, so the comment is ";eep".
TEST(ParseParamLine, TenLineExample) {
  const LineCase cases[] = {
      {"Speed = 1200 ; feed in mm/min", "Speed =", "speed", ";feed in mm/min", 1},
      {"Tool:T12", "Tool:", "tool", "", 2},
      {"// Depth=5;deep", "// Depth=", "depth", ";eep", 1},
      {"Mode: a=b", "Mode: a=", "mode: a", "", 1},
      {"Time: 10:30 ; t", "Time:", "time", ";t", 2},
      {"Len = 10 ;; old", "Len =", "len", "; old", 1},
      {"Note;x=1", "Note;x=", "note;x", "", 1},
      {"Width=40 ; a ; b", "Width=", "width", ";b", 1},
      {"Gap=2;", "Gap=", "gap", "", 1},
      {"[Section]", "", "", "", 0},
  };
  for (const LineCase& c : cases) ExpectParsed(c);
}

// In "A=1 ;;; c" the hits are 5 and 7, so the comment is ";c". "Key;=1 ; c" keeps its first ";" in
// the key.
TEST(ParseParamLine, EdgeCases) {
  const LineCase cases[] = {
      {"=5", "=", "", "", 1},
      {"", "", "", "", 0},
      {"  //Mode = A", "  //Mode =", "mode", "", 1},
      {"////Name=1", "////Name=", "//name", "", 1},
      {" // =1", " // =", "", "", 1},
      {"Ä Öl=1", "Ä Öl=", "Ä Öl", "", 1},
      {"Rate=5 ;x", "Rate=", "rate", "", 1},
      {"Rate=5 ;xy", "Rate=", "rate", ";y", 1},
      {"A=1 ;;; c", "A=", "a", ";c", 1},
      {"Key;=1 ; c", "Key;=", "key;", ";c", 1},
      {"no separator ; c", "", "", "", 0},
  };
  for (const LineCase& c : cases) ExpectParsed(c);
}

// A comment of 600 characters, past kMaxCommentLength.
TEST(ParseParamLine, CommentIsCutTo511Characters) {
  std::string text(600, 'c');
  const Text line = T("Key=1 ; " + text);
  AIndexEntry entry;
  ParseParamLine(line, &entry);
  EXPECT_EQ(entry.CommentStr(), u";" + T(text.substr(0, 511)));
  // What ModLine writes back is not cut.
  EXPECT_EQ(entry.CommentTail(), u" " + T(text));
  // With exactly 511 comment characters nothing is cut, and the ";" makes 512.
  const Text shorter = T("Key=1 ; " + text.substr(0, 511));
  ParseParamLine(shorter, &entry);
  EXPECT_EQ(entry.CommentStr().size(), 512u);
}

// "aa" in "aaaa" hits at 1 and 3: the overlapping hit at 2 lies before result + 2.
TEST(LastSubstringPos, SearchesTwoPositionsOn) {
  struct {
    const char* sub;
    const char* text;
    int expected;
  } cases[] = {
      {";", "a;;b", 2},   // two side by side: the first
      {";", "a;;;b", 4},  // three side by side: the third
      {"ab", "abab", 3},  // at 1 and 3
      {"", "abc", 0},    {";", "abc", 0},   {";", "", 0},
      {";", ";", 1},     {";", "a;b;c", 4}, {"aa", "aaaa", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LastSubstringPos(T(c.sub), T(c.text)), c.expected)
        << c.sub << " in " << c.text;
  }
}

}  // namespace
