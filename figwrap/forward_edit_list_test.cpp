#include "figwrap/forward_edit_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"
#include "common/text_file.h"

namespace {

std::vector<Text> Contents(const ForwardEditList& edit) {
  std::vector<Text> lines;
  for (size_t i = 0; i < edit.Count(); ++i) lines.emplace_back(edit.Get(i));
  return lines;
}

std::vector<Text> Contents(const LineList& list) {
  std::vector<Text> lines;
  for (size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Get(i));
  return lines;
}

// Random edits, mostly moving forward but also behind the last insertion
// and after the list was taken whole, made on both lists alike.
TEST(ForwardEditList, EditsLikeALineList) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    ForwardEditList edit;
    LineList plain;
    DecodeTextFile("a\r\nb\r\nc\r\nd\r\ne\r\n", &edit.Whole());
    DecodeTextFile("a\r\nb\r\nc\r\nd\r\ne\r\n", &plain);
    size_t place = 0;
    for (int step = 0; step < 40; ++step) {
      const Text text = IntToText(step);
      const size_t count = plain.Count();
      std::uniform_int_distribution<int> kind(0, 9);
      const int what = kind(random);
      if (what < 4) {
        place = std::uniform_int_distribution<size_t>(place, count)(random);
        edit.Insert(place, text);
        plain.Insert(place, text);
      } else if (what < 8 && count > 0) {
        const size_t at = std::uniform_int_distribution<size_t>(0, count - 1)(random);
        edit.Put(at, text);
        plain.Put(at, text);
      } else if (what == 8) {
        const size_t at = std::uniform_int_distribution<size_t>(0, count)(random);
        edit.Insert(at, text);
        plain.Insert(at, text);
      } else {
        ASSERT_EQ(Contents(edit.Whole()), Contents(plain));
      }
      ASSERT_EQ(Contents(edit), Contents(plain)) << "round " << round;
    }
    ASSERT_EQ(Contents(edit.Whole()), Contents(plain));
    EXPECT_EQ(EncodeTextFile(edit.Whole()), EncodeTextFile(plain));
  }
}

// A text shared by the inserts of one load must not be taken from a load
// before: the list that held its copy has been cleared since.
TEST(ForwardEditList, SharesInsertedTextsOnlyWithinOneLoad) {
  ForwardEditList edit;
  for (const char* input : {"a\r\nb\r\n", "c\r\nd\r\n"}) {
    SCOPED_TRACE(input);
    DecodeTextFile(input, &edit.Whole());
    const Text first(edit.Get(0)), second(edit.Get(1));
    edit.InsertShared(1, u"  <after>");
    edit.InsertShared(3, u"  <after>");
    EXPECT_EQ(Contents(edit),
              (std::vector<Text>{first, u"  <after>", second, u"  <after>"}));
  }
}

}  // namespace
