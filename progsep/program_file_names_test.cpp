/*
 * Checks how program numbers become fixed-width name parts and how one run's file names are kept
 * distinct.
 */
#include "progsep/program_file_names.h"

#include <gtest/gtest.h>

TEST(ProgramNumberText, PadsWithZerosOrCutsToWidth) {
  struct Case {
    int32_t number;
    int32_t width;
    Text text;
  };
  // Padding goes in front of the sign, as -5 at width 6 gives 0000-5. Extra digits keep their
  // first ones, so 1048575 gives 104857. The last row shows that a huge width stops at
  // kLongestFileName.
  const Case cases[] = {
      {100, 6, u"000100"},
      {-5, 6, u"0000-5"},
      {1048575, 6, u"104857"},
      {-2147483647 - 1, 6, u"-21474"},
      {7, 10, u"0000000007"},
      {123456, 6, u"123456"},
      {7, 1, u"7"},
      {42, 0, u""},
      {42, -3, u""},
      {42, kLongestFileName, Text(kLongestFileName - 2, u'0') + u"42"},
      {42, 2000000000, Text(kLongestFileName - 2, u'0') + u"42"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramNumberText(c.number, c.width), c.text)
        << c.number << " at " << c.width;
  }
}

TEST(ProgramFileNames, GivesEveryNameOfARunOnce) {
  ProgramFileNames names;
  // Claiming P000005_2 first marks that name taken, so the second P000005 skips on to _3.
  EXPECT_EQ(names.Claim(u"P000005_2"), u"P000005_2");  // the input's name
  EXPECT_EQ(names.Claim(u"P000005"), u"P000005");
  EXPECT_EQ(names.Claim(u"P000005"), u"P000005_3");  // _2 is the input's
  // The upper-cased key matches P000005, so the lower-case name continues its suffix count at 4.
  EXPECT_EQ(names.Claim(u"p000005"), u"p000005_4");  // alike but for case
  EXPECT_EQ(names.Claim(u"P000006"), u"P000006");
  EXPECT_EQ(names.Claim(u"P000005"), u"P000005_5");
  EXPECT_EQ(names.Claim(u"P"), u"P");
  EXPECT_EQ(names.Claim(u"P"), u"P_2");
}
