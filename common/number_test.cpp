/*
 * Checks that ParseInt32 accepts only a whole number in range and leaves its output untouched on
 * any refusal.
 */
#include "common/number.h"

#include <gtest/gtest.h>

TEST(ParseInt32, ReadsTheWholeTextOrNothing) {
  struct Case {
    const char16_t* text;
    bool ok;
    int32_t value;
  };
  // The refused rows include trailing text, a tab where only spaces are skipped, a prefix or sign
  // with no digits, and a sign placed after the prefix.
  const Case cases[] = {
      {u"6", true, 6},
      {u"0x0A", true, 10},
      {u"0X0a", true, 10},
      {u"$A", true, 10},
      {u"xA", true, 10},
      {u"XA", true, 10},
      {u" -5", true, -5},
      {u"+7", true, 7},
      {u"  12", true, 12},
      {u"-$1", true, -1},
      {u"$FFFFFFFF", true, -1},
      {u"2147483647", true, 2147483647},
      {u"-2147483648", true, INT32_MIN},
      {u"$80000000", true, INT32_MIN},
      {u"", false, 0},
      {u"abc", false, 0},
      {u"2147483648", false, 0},
      {u"-2147483649", false, 0},
      {u"$100000000", false, 0},
      {u"12 ", false, 0},
      {u"12;X", false, 0},
      {u"5 M30", false, 0},
      {u"\t5", false, 0},
      {u"$", false, 0},
      {u"0x", false, 0},
      {u"-", false, 0},
      {u"1.5", false, 0},
      {u"$G", false, 0},
      {u"- 5", false, 0},
      {u"0x-5", false, 0},
  };
  for (const Case& c : cases) {
    // 12345 is a sentinel: a refused text must leave it in place.
    int32_t value = 12345;
    EXPECT_EQ(ParseInt32(c.text, &value), c.ok) << TextToUtf8(c.text);
    EXPECT_EQ(value, c.ok ? c.value : 12345) << TextToUtf8(c.text);
  }
}
