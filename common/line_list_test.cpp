#include "common/line_list.h"

#include <gtest/gtest.h>

#include "common/text_file.h"

namespace {

std::vector<Text> All(const LineList& lines) {
  std::vector<Text> result;
  for (TextView line : lines.Lines()) result.emplace_back(line);
  return result;
}

}  // namespace

TEST(LineList, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<Text> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {u"a"}},
      {"a\r\n", {u"a"}},
      {"a\r\n\r\n", {u"a", u""}},
      {"\r\n", {u""}},
      {"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
      {"a\n\rb", {u"a", u"", u"b"}},
      {"\n\n", {u"", u""}},
  };
  for (const Case& c : cases) {
    LineList lines;
    DecodeTextFile(c.bytes, &lines);
    EXPECT_EQ(All(lines), c.lines) << c.bytes;
  }
}

TEST(LineList, EditsByIndexKeepOtherLines) {
  LineList lines;
  lines.Append(u"one");
  lines.Append(u"three");
  lines.Insert(1, u"two");
  lines.Insert(0, u"zero");
  lines.Put(3, Text(lines.Get(3)) + u"!");
  lines.Delete(0);
  EXPECT_EQ(All(lines), (std::vector<Text>{u"one", u"two", u"three!"}));
  // Views of earlier lines stay valid however much is stored after them.
  TextView first = lines.Get(0);
  for (int i = 0; i < 100000; ++i) lines.Append(u"filler line");
  lines.Put(1, Text(70000, u'x'));
  EXPECT_EQ(first, u"one");
  lines.Clear();
  EXPECT_EQ(lines.Count(), 0u);
  EXPECT_EQ(lines.encoding(), TextEncoding::kAnsi);
}

TEST(LineList, ReplaceLinesTakesViewsOfItsOwnStorage) {
  LineList lines;
  DecodeTextFile("a\r\nb\r\nc", &lines);
  std::vector<TextView> result = {lines.Get(2), lines.Store(u"new"), lines.Get(0)};
  lines.ReplaceLines(std::move(result));
  EXPECT_EQ(All(lines), (std::vector<Text>{u"c", u"new", u"a"}));
}
