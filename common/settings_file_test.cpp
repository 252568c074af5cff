/*
 * Tests SettingsFile reading and writing of INI files in a temporary folder, and the line-level
 * helpers SetProfileValue and FindProfileValue on a LineList. Each test writes raw CR LF bytes
 * with WriteBytes and reads them back through ReadInteger or ReadString with a fallback, so a
 * missing file, section or key, or a value that does not parse, shows up as that fallback. The
 * case tables hold one row per rule and put the row's section and key, or its name, into the
 * failure message.
 */
#include "common/settings_file.h"

#include <gtest/gtest.h>

#include "common/testing.h"

TEST(SettingsFile, ReadsBySectionAndKey) {
  ScopedTempDir dir;
  std::string path = dir.Child("Tool.ini");
  // "test" appears twice in [common], with blanks around the first one, so one read checks both
  // trimming and that the first match wins. "big" is 2147483648, one more than the largest
  // int32_t.
  WriteBytes(path,
             "[Other]\r\ntest=9\r\n"
             "[common]\r\n  Test  =  1  \r\ntest=2\r\nname = c:\\temp \r\n"
             "hex=0x0A\r\ndollar=$A\r\nbad=abc\r\nempty=\r\nbig=2147483648\r\nneg= -5\r\n"
             "quoted=\"3\"\r\nsingle=' c:\\x '\r\nhalf=\"4\r\n");
  SettingsFile settings(T(path));
  EXPECT_TRUE(settings.Exists());
  struct Case {
    const char16_t* section;
    const char16_t* key;
    int32_t fallback;
    int32_t value;
  };
  // The fallback 6 separates values that parse from values that do not: "0x0A" and "$A" read as
  // 10, "-5" parses after its blank, and "abc", an empty value, 2147483648 and an unclosed quote
  // all give 6.
  const Case cases[] = {
      {u"common", u"test", 0, 1},  // blanks around key and value, first key wins
      {u"COMMON", u"TEST", 0, 1},  // sections and keys without regard to case
      {u"other", u"test", 0, 9},     {u"common", u"hex", 6, 10},
      {u"common", u"dollar", 6, 10}, {u"common", u"bad", 6, 6},
      {u"common", u"empty", 6, 6},   {u"common", u"big", 6, 6},
      {u"common", u"neg", 6, -5},    {u"common", u"missing", 7, 7},
      {u"nosection", u"test", 3, 3}, {u"common", u"quoted", 6, 3},
      {u"common", u"half", 6, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings.ReadInteger(c.section, c.key, c.fallback), c.value)
        << TextToUtf8(c.section) << "/" << TextToUtf8(c.key);
  }
  // The blank after "c:\temp" is trimmed away, as it is around unquoted integers.
  EXPECT_EQ(settings.ReadString(u"Common", u"name", u"x"), u"c:\\temp");
  EXPECT_EQ(settings.ReadString(u"Common", u"none", u"dflt"), u"dflt");
  // The single quotes are dropped, but the blanks inside them are kept.
  EXPECT_EQ(settings.ReadString(u"Common", u"single", u""), u" c:\\x ");
}

TEST(SettingsFile, MissingFileGivesDefaults) {
  ScopedTempDir dir;
  SettingsFile settings(T(dir.Child("none.ini")));
  EXPECT_FALSE(settings.Exists());
  EXPECT_EQ(settings.ReadInteger(u"common", u"test", 0), 0);
  EXPECT_EQ(settings.ReadString(u"Common", u"machinedir", u"/tmp"), u"/tmp");
}

TEST(SettingsFile, WritesCreateFileSectionAndKey) {
  ScopedTempDir dir;
  // The file does not exist yet, so the first write has to create it.
  SettingsFile settings(T(dir.Child("Progsep.ini")));
  std::string error;
  ASSERT_TRUE(settings.WriteString(u"Common", u"machinedir", u"c:\\temp", &error))
      << error;
  ASSERT_TRUE(settings.WriteInteger(u"Common", u"PrgNumberLen", 6, &error)) << error;
  ASSERT_TRUE(settings.WriteInteger(u"Other", u"x", 1, &error)) << error;
  // The lower-case "common" finds the section written as "Common", so the key is updated there
  // instead of in a second section, and it reads back as 8.
  ASSERT_TRUE(settings.WriteInteger(u"common", u"PrgNumberLen", 8, &error)) << error;
  EXPECT_EQ(settings.ReadString(u"Common", u"machinedir", u""), u"c:\\temp");
  EXPECT_EQ(settings.ReadInteger(u"Common", u"PrgNumberLen", 0), 8);
  EXPECT_EQ(settings.ReadInteger(u"Other", u"x", 0), 1);
}

TEST(ProfileRules, SetKeepsOtherLinesAndAddsAfterSectionBody) {
  LineList lines;
  lines.Append(u"[a]");
  lines.Append(u"k=1");
  lines.Append(u"");
  lines.Append(u"[b]");
  // Sections match without regard to case. The new key goes after the last key line of the section
  // and before the blank line, so "[b]" moves from index 3 to 4.
  SetProfileValue(&lines, u"A", u"new", u"2");
  // An existing key is replaced in its own line, index 1, and keeps its spelling "k".
  SetProfileValue(&lines, u"a", u"K", u"3");
  Text value;
  ASSERT_TRUE(FindProfileValue(lines, u"a", u"new", &value));
  EXPECT_EQ(value, u"2");
  EXPECT_EQ(lines.Get(1), u"k=3");
  EXPECT_EQ(lines.Get(2), u"new=2");
  EXPECT_EQ(lines.Get(4), u"[b]");
  // A lookup stays inside its own section, so the "k" of [a] is not found from [b].
  EXPECT_FALSE(FindProfileValue(lines, u"b", u"k", &value));
}

// A "[" line without "]" starts no section: it and the lines after it
// belong to the section before it, as the Windows profile functions read
// the file.
TEST(SettingsFile, SectionLineWithoutClosingBracket) {
  struct Case {
    const char* name;
    const char* file;
    const char16_t* section;
    int32_t value;  // of "test", 0 when not found
  };
  // In the last row, the text after "]" is ignored and the section is named "common x".
  const Case cases[] = {
      {"alone", "[common\r\ntest=1\r\n", u"common", 0},
      {"with blanks", "  [common  \r\ntest=1\r\n", u"common", 0},
      {"keys go to the section before", "[x]\r\n[common\r\ntest=1\r\n", u"x", 1},
      {"first key still wins", "[common]\r\ntest=2\r\n[other\r\ntest=1\r\n", u"common",
       2},
      {"later key of the section before", "[common]\r\nother=2\r\n[common\r\ntest=1\r\n",
       u"common", 1},
      {"closed further on", "[common x] y\r\ntest=1\r\n", u"common x", 1},
  };
  // Each row gets a fresh folder, so no row reads a file left by another row.
  for (const Case& c : cases) {
    ScopedTempDir dir;
    std::string path = dir.Child("Tool.ini");
    WriteBytes(path, c.file);
    EXPECT_EQ(SettingsFile(T(path)).ReadInteger(c.section, u"test", 0), c.value)
        << c.name;
  }
}
