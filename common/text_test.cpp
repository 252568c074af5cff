/*
 * Checks the text helpers: ASCII-only case changes, trimming, one-based Pos, and UTF-8 conversion
 * that carries invalid bytes through a round trip.
 */
#include "common/text.h"

#include <gtest/gtest.h>

TEST(Text, CaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCaseAscii(u"<figureLayout äß 1/>"), u"<FIGURELAYOUT äß 1/>");
  EXPECT_EQ(LowerCaseAscii(u"SPEED ÄÖ"), u"speed ÄÖ");
}

TEST(Text, TrimRemovesCodesUpToBlank) {
  // Trim removes control codes such as \x01 and \r at both ends, not only spaces and tabs.
  EXPECT_EQ(Trim(u"\t  M80 \x01\r"), u"M80");
  EXPECT_EQ(Trim(u" \t "), u"");
  EXPECT_EQ(Trim(u"a b"), u"a b");
  EXPECT_EQ(Trim(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");  // 160 is no blank here
}

TEST(Text, PosIsOneBasedAndZeroWhenMissing) {
  struct Case {
    const char16_t* needle;
    const char16_t* haystack;
    int from;
    int pos;
  };
  // Matching is case-sensitive, and an empty needle gives 0. from is one-based: ";" in "a;;b" from
  // 3 gives 3, from 4 gives 0.
  const Case cases[] = {
      {u"M30", u"G0 M30", 1, 4}, {u"M30", u"m30", 1, 0}, {u"", u"abc", 1, 0},
      {u";", u"a;;b", 3, 3},     {u";", u"a;;b", 4, 0},  {u"ab", u"abab", 2, 3},
      {u"x", u"", 1, 0},         {u"b", u"ab", 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pos(c.needle, c.haystack, c.from), c.pos)
        << TextToUtf8(c.needle) << " in " << TextToUtf8(c.haystack);
  }
}

TEST(Text, Utf8KeepsInvalidBytes) {
  const std::string samples[] = {
      "plain",     "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80",
      "\xFF\xFE",  "\xC3",
      "a\xE2\x82", "\xED\xA0\x80",
      "\xC0\xAF",  std::string("nul\0byte", 8),
  };
  for (const std::string& bytes : samples) {
    EXPECT_EQ(TextToUtf8(Utf8ToText(bytes)), bytes);
  }
  EXPECT_EQ(Utf8ToText("\xC3\xA4"), u"ä");
  // A byte that starts no valid sequence becomes a single unit: \xFF gives 0xDCFF. TextToUtf8
  // turns that unit back into the byte, as the loop above checks.
  EXPECT_EQ(Utf8ToText("\xFF"), Text(1, char16_t{0xDCFF}));
}
