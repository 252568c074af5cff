#include "slidemod/m_code_rewrite.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"
#include "slidemod/fold_oracle.h"

namespace {

using Texts = std::vector<Text>;

void Fill(LineList* lines, const Texts& texts) {
  for (const Text& text : texts) lines->Append(text);
}

Texts TextsOf(const LineList& lines) {
  Texts texts;
  for (size_t i = 0; i < lines.Count(); ++i) texts.emplace_back(lines.Get(i));
  return texts;
}

Texts Rewritten(const Texts& input) {
  LineList lines;
  Fill(&lines, input);
  RewriteMCodes(&lines);
  return TextsOf(lines);
}

Texts RewrittenLiterally(const Texts& input) {
  LineList lines;
  Fill(&lines, input);
  RewriteMCodesLiterally(&lines);
  return TextsOf(lines);
}

std::string Show(const Texts& texts) {
  std::string shown;
  for (const Text& text : texts) shown += "[" + TextToUtf8(text) + "]";
  return shown;
}

// The oracle is only worth comparing with once it gets the walk right itself.
TEST(RewriteMCodesLiterally, WalksTheWorkedExample) {
  const Texts input = {u"%",        u"M80",  u"M104", u"G00 X100", u"  M80", u"M81",
                       u"G01 X200", u"M104", u"M80",  u"G00 X0",   u"m80",   u"M30"};
  const Texts expected = {u"%",         u"M80",    u"M104 M180", u"G00 X100", u"G01 X200",
                          u"M104 M180", u"G00 X0", u"m80",       u"M30"};
  EXPECT_EQ(RewrittenLiterally(input), expected);
  EXPECT_EQ(Rewritten(input), expected);
}

TEST(RewriteMCodes, LeavesAnEmptyListEmpty) {
  EXPECT_TRUE(Rewritten({}).empty());
  EXPECT_TRUE(RewrittenLiterally({}).empty());
}

// Random programs over the lines that matter, near misses included, so that
// folds, chains of moved-up lines, "M80" lines at the end and first lines
// of every kind turn up often.
TEST(RewriteMCodes, MatchesTheLiteralWalkOnRandomPrograms) {
  const Texts pieces = {u"M80",       u"M80",  u"M80",    u"M81",     u"M81",
                        u"M104",      u"M104", u" M80\t", u"\tM104 ", u"M81 ",
                        u"M104 M180", u"m80",  u"M080",   u"M80 M81", u"m104",
                        u"X",         u"",     u"G00 X1"};
  std::mt19937 random(20240509);
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    const size_t count = static_cast<size_t>(random() % 40);
    Texts input;
    for (size_t i = 0; i < count; ++i) input.push_back(pieces[piece(random)]);
    const Texts expected = RewrittenLiterally(input);
    const Texts actual = Rewritten(input);
    if (actual != expected) {
      ADD_FAILURE() << "input " << Show(input) << "\nexpected " << Show(expected)
                    << "\nactual   " << Show(actual);
      return;
    }
  }
}

// Programs far longer than the stretch the walk hands over at a time: a
// first half with more "M104" than "M80" lines, so that unfolded lines
// hold back a growing tail, and a second half with fewer, so that the tail
// is folded and handed over in the end.
TEST(RewriteMCodes, MatchesTheLiteralWalkOnLongPrograms) {
  std::mt19937 random(20261214);
  for (int round = 0; round < 4; ++round) {
    const size_t count = 60000;
    Texts input;
    for (size_t i = 0; i < count; ++i) {
      const bool first_half = i < count / 2;
      const unsigned roll = random() % 100;
      if (roll < (first_half ? 7u : 3u)) {
        input.push_back(roll % 2 == 0 ? u"M104" : u" M104");
      } else if (roll < 10) {
        input.push_back(u"M80");
      } else if (roll < 12) {
        input.push_back(u"M81");
      } else {
        input.push_back(u"G01 X" + IntToText(static_cast<int64_t>(i)));
      }
    }
    const Texts expected = RewrittenLiterally(input);
    ASSERT_NE(expected, input);
    EXPECT_TRUE(Rewritten(input) == expected) << "round " << round;
  }
}

}  // namespace
