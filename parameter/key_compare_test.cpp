/*
 * Checks KeysEqualIgnoringCase on pairs built with T that must match or must differ. Also checks
 * FoldCase against code units picked at the edges of its ranges; that table covers only the fixed
 * folding.
 */
#include "parameter/key_compare.h"

#include <gtest/gtest.h>

#include "common/testing.h"

namespace {

TEST(KeysEqualIgnoringCase, LettersOfEitherCase) {
  const char* equal[][2] = {
      {"speed", "SPEED"}, {"Speed", "sPEED"}, {"", ""},         {"größe", "GRÖßE"},
      {"ä", "Ä"},         {"ł", "Ł"},         {"žluť", "ŽLUŤ"}, {"ÿ", "Ÿ"},
      {"œuvre", "ŒUVRE"}, {"key;x", "KEY;X"},
  };
  for (const auto& pair : equal) {
    EXPECT_TRUE(KeysEqualIgnoringCase(T(pair[0]), T(pair[1])))
        << pair[0] << " / " << pair[1];
  }
}

TEST(KeysEqualIgnoringCase, DifferentTexts) {
  // Accents are not folded away, so a and ä stay apart, as do l and ł. A difference in length or
  // in blanks always counts.
  const char* unequal[][2] = {
      {"speed", "speed "}, {"speed", "spee"}, {"a", "ä"}, {"l", "ł"}, {"", " "},
  };
  for (const auto& pair : unequal) {
    EXPECT_FALSE(KeysEqualIgnoringCase(T(pair[0]), T(pair[1])))
        << pair[0] << " / " << pair[1];
  }
}

// Each case sits at an edge: 0xD7 and 0xDF stay, 0x130 and 0x131 have no partner, 0x139 to 0x148
// take odd capitals, 0x14A takes even ones again, and 0x178 jumps to 0xFF.
TEST(FoldCase, FixedTable) {
  struct {
    char16_t from;
    char16_t to;
  } cases[] = {
      {u'A', u'a'},           {u'z', u'z'},           {u'@', u'@'},
      {u'\u00C0', u'\u00E0'}, {u'\u00DE', u'\u00FE'}, {u'\u00D7', u'\u00D7'},
      {u'\u00DF', u'\u00DF'}, {u'\u0100', u'\u0101'}, {u'\u0101', u'\u0101'},
      {u'\u0130', u'\u0130'}, {u'\u0131', u'\u0131'}, {u'\u0139', u'\u013A'},
      {u'\u0141', u'\u0142'}, {u'\u0142', u'\u0142'}, {u'\u0147', u'\u0148'},
      {u'\u014A', u'\u014B'}, {u'\u0178', u'\u00FF'}, {u'\u017D', u'\u017E'},
      {u'\u017F', u'\u017F'}, {u'\u0391', u'\u03B1'}, {u'\u03C2', u'\u03C3'},
      {u'\u0401', u'\u0451'}, {u'\u042F', u'\u044F'}, {u'\u1E9E', u'\u00DF'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(FoldCase(c.from)), static_cast<int>(c.to))
        << std::hex << static_cast<int>(c.from);
  }
}

}  // namespace
