/*
 * Checks a ForwardEditList against a plain LineList given the same edits, by joining the lines
 * handed to a collecting sink with those still readable through Get. One test makes random edits
 * and settles now and then; the other reuses one edit list across two loads, calling StartOver
 * before each.
 */
#include "figwrap/forward_edit_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"
#include "common/text_file.h"

namespace {

// Keeps a copy of each settled line, since the view it is handed is only valid during Take.
class Collector : public LineSink {
 public:
  void Take(TextView line) override { lines.emplace_back(line); }
  std::vector<Text> lines;
};

std::vector<Text> Contents(const LineList& list) {
  std::vector<Text> lines;
  for (size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Get(i));
  return lines;
}

// The settled lines and then the ones still held or untouched.
std::vector<Text> Contents(const ForwardEditList& edit, const Collector& settled) {
  std::vector<Text> lines = settled.lines;
  // Only lines from settled() on may still be read through Get.
  for (size_t i = edit.settled(); i < edit.Count(); ++i) lines.emplace_back(edit.Get(i));
  return lines;
}

// Random edits at or behind the first unsettled line, texts long and short,
// some taken from the list's own lines, and settling now and then, made on
// both lists alike.
TEST(ForwardEditList, EditsLikeALineList) {
  std::mt19937 random(7);
  const std::string input = "a\r\nbb\r\nccc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n";
  for (int round = 0; round < 50; ++round) {
    ForwardEditList edit;
    Collector settled;
    edit.set_sink(&settled);
    LineList plain;
    DecodeTextFile(input, &edit.StartOver());
    DecodeTextFile(input, &plain);
    for (int step = 0; step < 60; ++step) {
      // Edits are picked only at or behind the first unsettled line, the range the edit list
      // allows.
      const size_t first = edit.settled();
      const size_t count = plain.Count();
      auto pick = [&](size_t from, size_t to) {
        return std::uniform_int_distribution<size_t>(from, to)(random);
      };
      // The optional run of 20 'x' takes a copy past the 16 characters CopyInto reserves, so long
      // and short copies both occur.
      Text text = IntToText(step) + Text(pick(0, 1) * 20, u'x');
      const size_t what = pick(0, 9);
      if (what < 4) {
        const size_t at = pick(first, count);
        // Half of them from a view of the list's own line.
        if (count > first && pick(0, 1) == 0) {
          const size_t from = pick(first, count - 1);
          // The text is saved before the edit because the view from Get may not outlive it; the
          // edit itself gets that view, reaching CopyInto's case of a text viewing a held copy.
          text = Text(edit.Get(from));
          edit.Insert(at, edit.Get(from));
        } else {
          edit.Insert(at, text);
        }
        plain.Insert(at, text);
      } else if (what < 8 && count > first) {
        const size_t at = pick(first, count - 1);
        if (pick(0, 1) == 0) {
          const size_t from = pick(first, count - 1);
          text = Text(edit.Get(from));
          edit.Put(at, edit.Get(from));
        } else {
          edit.Put(at, text);
        }
        plain.Put(at, text);
      } else {
        // Settles zero to three lines; picking |first| settles none.
        edit.SettleBefore(pick(first, std::min(count, first + 3)));
      }
      ASSERT_EQ(edit.Count(), plain.Count());
      ASSERT_EQ(Contents(edit, settled), Contents(plain)) << "round " << round;
    }
    edit.SettleBefore(edit.Count());
    EXPECT_EQ(settled.lines, Contents(plain));
  }
}

TEST(ForwardEditList, StartsOverForEachLoad) {
  ForwardEditList edit;
  for (const char* input : {"a\r\nb\r\nc\r\n", "d\r\ne\r\n"}) {
    SCOPED_TRACE(input);
    Collector settled;
    edit.set_sink(&settled);
    // StartOver resets the counts, so indices start at 0 again on the second load.
    DecodeTextFile(input, &edit.StartOver());
    LineList plain;
    DecodeTextFile(input, &plain);
    edit.Insert(1, u"  <after>");
    plain.Insert(1, u"  <after>");
    edit.Put(2, u"    <stop/>");
    plain.Put(2, u"    <stop/>");
    edit.SettleBefore(edit.Count());
    EXPECT_EQ(settled.lines, Contents(plain));
  }
}

}  // namespace
