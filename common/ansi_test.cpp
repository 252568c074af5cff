/*
 * Checks the Windows-1252 conversion: all 256 bytes survive a round trip, chosen bytes decode as
 * Windows maps them, and ASCII passes through unchanged.
 */
#include "common/ansi.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  EXPECT_EQ(TextToCp1252(Cp1252ToText(all)), all);
}

TEST(Cp1252, MapsAsWindowsDoes) {
  EXPECT_EQ(Cp1252ByteToChar(0x80), u'\u20AC');
  EXPECT_EQ(Cp1252ByteToChar(0x9F), u'\u0178');
  EXPECT_EQ(Cp1252ByteToChar(0xE4), u'ä');
  for (unsigned char unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(Cp1252ByteToChar(unassigned), char16_t{unassigned});
  }
  EXPECT_EQ(TextToCp1252(u"ł€Łódź"),
            "l\x80L\xF3"
            "dz");
  // Š is byte 0x8A; ĸ has "?" in the base-letter table and U+4E2D lies outside it, so both encode
  // as "?".
  EXPECT_EQ(TextToCp1252(u"Šĸ\u4E2D"), "\x8A??");
}

TEST(Ansi, AsciiPassesUnchanged) {
  EXPECT_EQ(AnsiToText("G01 X10"), u"G01 X10");
  EXPECT_EQ(TextToAnsi(u"G01 X10"), "G01 X10");
}
