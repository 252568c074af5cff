/*
 * Checks how decoded bytes split into lines, editing by index, replacing lines by views or by ids,
 * and loading a file whose line lengths change sharply.
 */
#include "common/line_list.h"

#include <gtest/gtest.h>

#include "common/testing.h"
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
  // A final line end adds no empty line; CR LF is one line end, but LF followed by CR is two,
  // hence the empty line in the "a", "", "b" case.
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
  // These appends fill many 64K-unit blocks, and the 70000-unit text gets a block of its own;
  // |first| must survive both.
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

TEST(LineList, IdsBuildAResultWithoutCopies) {
  LineList lines;
  DecodeTextFile("a\r\nb\r\nc", &lines);
  LineList::LineIds ids = {lines.IdAt(2), lines.StoreId(u"new"), lines.IdAt(0)};
  lines.ReplaceIds(std::move(ids));
  EXPECT_EQ(All(lines), (std::vector<Text>{u"c", u"new", u"a"}));
  // Edits after the replacement see the new order.
  lines.Put(0, u"C");
  lines.Delete(2);
  lines.AppendId(lines.IdAt(1));
  EXPECT_EQ(All(lines), (std::vector<Text>{u"C", u"new", u"new"}));
}

TEST(LineList, ReplaceLinesTakesLoadedLinesInAnyOrderAndOtherListsLines) {
  LineList other;
  other.Append(u"elsewhere");
  LineList lines;
  DecodeTextFile("one\ntwo\n\nthree\nfour", &lines);
  std::vector<TextView> result = {
      lines.Get(4), lines.Get(0), lines.Get(2), lines.Get(1).substr(1),
      other.Get(0), lines.Get(3), lines.Get(3)};
  lines.ReplaceLines(result);
  EXPECT_EQ(All(lines), (std::vector<Text>{u"four", u"one", u"", u"wo", u"elsewhere",
                                           u"three", u"three"}));
}

TEST(LineList, LoadsFilesWhoseLinesGetShorterThanTheirStart) {
  // The line table is sized from the start of the file; a tail of far
  // shorter lines must grow it without losing a line.
  ScopedTempDir dir;
  std::string bytes;
  while (bytes.size() < 600 * 1024) bytes += std::string(200, 'x') + "\r\n";
  const size_t long_lines = bytes.size() / 202;
  // Alternating a lone CR with "M" plus a lone LF makes an empty line and then an M line, 700000
  // lines in all, far shorter than the lines before them.
  for (int i = 0; i < 700000; ++i) bytes += i % 2 ? "M\n" : "\r";
  WriteBytes(dir.Child("a.nc"), bytes);
  LineList lines;
  std::string error;
  ASSERT_TRUE(LoadTextFile(Utf8ToText(dir.Child("a.nc")), &lines, &error)) << error;
  ASSERT_EQ(lines.Count(), long_lines + 700000);
  EXPECT_EQ(lines.Get(long_lines - 1), Text(200, u'x'));
  EXPECT_EQ(lines.Get(long_lines), u"");
  EXPECT_EQ(lines.Get(long_lines + 1), u"M");
  EXPECT_EQ(lines.Get(lines.Count() - 1), u"M");
  // Every lone CR and LF becomes CR LF.
  EXPECT_EQ(EncodeTextFile(lines).size(), bytes.size() + 700000);
}
