/*
 * Tests the text file layer at three levels: DecodeTextFile and EncodeTextFile on bytes in memory,
 * LoadTextFile and SaveTextFile through a temporary folder, and TextFileWriter fed one line at a
 * time. Several cases read bytes and save them unchanged, then expect the same bytes back with
 * only the line ends turned into CR LF. These cover marks, invalid bytes, lone trailing bytes,
 * read pieces and the writer's buffer. The file cases write their input with WriteBytes into a
 * ScopedTempDir and compare with ReadBytes.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>

#include "common/ansi.h"
#include "common/files.h"
#include "common/testing.h"

namespace {

// The bytes a save must give for |bytes| read and written unchanged: every
// line end becomes CR LF and the last line gets one too.
struct RoundTrip {
  const char* name;
  std::string in;
  std::string out;
};

}  // namespace

TEST(TextFile, ReadsTheEncodingOfTheMark) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::vector<Text> lines;
  };
  // The last case holds only two of the three UTF-8 mark bytes, so no mark is found. It falls back
  // to ANSI, and each byte becomes one unit of the same value. The first case shows that a final
  // line with no line end is still a line.
  const Case cases[] = {
      {"G0\r\n\xE4", TextEncoding::kAnsi, {u"G0", u"ä"}},
      {"\xEF\xBB\xBF\xC3\xA4\nx", TextEncoding::kUtf8, {u"ä", u"x"}},
      {std::string("\xFF\xFE"
                   "a\0\r\0\n\0\xE4\0",
                   10),
       TextEncoding::kUtf16LE,
       {u"a", u"ä"}},
      {std::string("\xFE\xFF\0a\0\n\x20\xAC", 8), TextEncoding::kUtf16BE, {u"a", u"€"}},
      {"\xEF\xBB", TextEncoding::kAnsi, {u"\u00EF\u00BB"}},
  };
  for (const Case& c : cases) {
    LineList lines;
    DecodeTextFile(c.bytes, &lines);
    EXPECT_EQ(lines.encoding(), c.encoding);
    ASSERT_EQ(lines.Count(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines.Get(i), c.lines[i]);
  }
}

TEST(TextFile, UnchangedListGivesBackTheSameBytes) {
  using std::string;
  // The empty list and the list from a lone mark both save without CR LF. In the odd-byte case the
  // single Z is no line: it is kept beside the lines and written last, so nothing follows it. NUL
  // bytes are plain content.
  const RoundTrip cases[] = {
      {"empty", "", ""},
      {"one line", "a", "a\r\n"},
      {"lone CR and LF", "a\rb\nc", "a\r\nb\r\nc\r\n"},
      {"every ANSI byte", string("\x80\x81\x8D\x8F\x90\x9D\xFF\0x", 9),
       string("\x80\x81\x8D\x8F\x90\x9D\xFF\0x\r\n", 11)},
      {"UTF-8 with invalid bytes", "\xEF\xBB\xBF\xC3\xA4 \xFF\xC3 \xED\xA0\x80\n",
       "\xEF\xBB\xBF\xC3\xA4 \xFF\xC3 \xED\xA0\x80\r\n"},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
      {"UTF-16 LE unpaired surrogates", string("\xFF\xFE\x00\xD8x\0\x00\xDC", 8),
       string("\xFF\xFE\x00\xD8x\0\x00\xDC\r\0\n\0", 12)},
      {"UTF-16 LE odd last byte",
       string("\xFF\xFE"
              "a\0\r\0\n\0Z",
              9),
       string("\xFF\xFE"
              "a\0\r\0\n\0Z",
              9)},
      {"UTF-16 BE", string("\xFE\xFF\0a\0\r", 6), string("\xFE\xFF\0a\0\r\0\n", 8)},
      {"NUL bytes", string("a\0b\r\n\0", 6), string("a\0b\r\n\0\r\n", 8)},
  };
  for (const RoundTrip& c : cases) {
    LineList lines;
    DecodeTextFile(c.in, &lines);
    EXPECT_EQ(EncodeTextFile(lines), c.out) << c.name;
    // And the same through the file system.
    ScopedTempDir dir;
    std::string path = dir.Child("f.txt");
    WriteBytes(path, c.in);
    LineList loaded;
    std::string error;
    ASSERT_TRUE(LoadTextFile(T(path), &loaded, &error)) << error;
    ASSERT_TRUE(SaveTextFile(T(path), loaded, &error)) << error;
    EXPECT_EQ(ReadBytes(path), c.out) << c.name;
  }
}

TEST(TextFile, LongFileCrossesReadPiecesWhole) {
  // Multi-byte characters and CR LF pairs that straddle the 1 MiB pieces.
  std::string body = "\xEF\xBB\xBF";
  while (body.size() < 3u << 20) body += "G01 X\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\r\n";
  ScopedTempDir dir;
  std::string path = dir.Child("big.nc");
  WriteBytes(path, body);
  LineList lines;
  std::string error;
  ASSERT_TRUE(LoadTextFile(T(path), &lines, &error)) << error;
  // The body ends with CR LF, so no empty last line is expected and every line must match.
  for (TextView line : lines.Lines()) ASSERT_EQ(line, u"G01 Xä€\U0001F600");
  ASSERT_TRUE(SaveTextFile(T(path), lines, &error)) << error;
  EXPECT_EQ(ReadBytes(path), body);
}

TEST(TextFile, LineEndSplitByReadPiecesCountsOnce) {
  // The loader reads a power of two of bytes at a time: put CR as a
  // piece's last byte and LF as the next piece's first, for each size it
  // might read.
  for (size_t piece = 64 * 1024; piece <= (4u << 20); piece *= 2) {
    std::string body(piece - 1, 'x');
    body += "\r\nnext\r\n";
    ScopedTempDir dir;
    std::string path = dir.Child("edge.nc");
    WriteBytes(path, body);
    LineList lines;
    std::string error;
    ASSERT_TRUE(LoadTextFile(T(path), &lines, &error)) << error;
    ASSERT_EQ(lines.Count(), 2u) << piece;
    EXPECT_EQ(lines.Get(1), u"next") << piece;
  }
}

// Splits |text| at CR, LF and CR LF, one unit at a time.
std::vector<Text> SplitPlainly(const Text& text) {
  std::vector<Text> lines;
  Text line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      line += text[i];
      continue;
    }
    lines.push_back(line);
    line.clear();
    // A CR directly followed by LF is one line end, so both are consumed.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  // A trailing line end leaves an empty remainder, which is not pushed. This matches the loader,
  // which gives no empty last line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(TextFile, DecodesAndEncodesLinesOfEveryLengthWithOtherCharactersAnywhere) {
  // The loader and the save take ASCII many units at a time: put a
  // character of another kind at every place of lines of every length
  // around those groups.
  const char* kEnds[] = {"\r\n", "\n", "\r"};
  std::string ansi;
  std::string utf8 = "\xEF\xBB\xBF";
  std::string ansi_saved;
  std::string utf8_saved = utf8;
  int n = 0;
  // Lines of length 0 to 40 with the other character at every place. When at equals length the
  // line stays plain. That makes 41 * 42 / 2 = 861 lines, and n cycles the letter through 26
  // values and the line end through three kinds.
  for (size_t length = 0; length <= 40; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      std::string ansi_line(length, 'a' + static_cast<char>(n % 26));
      std::string utf8_line = ansi_line;
      if (at < length) {
        ansi_line[at] = '\xE4';
        // In UTF-8 the replaced character takes three bytes, so each such line is two bytes longer
        // than its ANSI twin.
        utf8_line.replace(at, 1, "\xE2\x82\xAC");
      }
      ansi += ansi_line + kEnds[n % 3];
      utf8 += utf8_line + kEnds[n % 3];
      ansi_saved += ansi_line + "\r\n";
      utf8_saved += utf8_line + "\r\n";
      ++n;
    }
  }
  for (const bool is_utf8 : {false, true}) {
    const std::string& bytes = is_utf8 ? utf8 : ansi;
    // The expected lines come from converting the whole file at once and splitting it with
    // SplitPlainly, apart from the loader's own line handling. The UTF-8 text skips the 3-byte
    // mark first.
    const Text text = is_utf8 ? Utf8ToText(bytes.substr(3)) : AnsiToText(bytes);
    LineList lines;
    DecodeTextFile(bytes, &lines);
    std::vector<Text> got(lines.Lines().begin(), lines.Lines().end());
    EXPECT_EQ(got, SplitPlainly(text)) << (is_utf8 ? "UTF-8" : "ANSI");
    EXPECT_TRUE(EncodeTextFile(lines) == (is_utf8 ? utf8_saved : ansi_saved))
        << (is_utf8 ? "UTF-8" : "ANSI");
  }
}

TEST(TextFile, NewListSavesAsAnsiWithoutMark) {
  LineList lines;
  lines.Append(u"");
  lines.Append(u"P100 ä");
  ScopedTempDir dir;
  std::string path = dir.Child("P000100");
  std::string error;
  ASSERT_TRUE(SaveTextFile(T(path), lines, &error)) << error;
  // A new list has no mark and encodes in ANSI. The empty first line saves as a bare CR LF.
  EXPECT_EQ(ReadBytes(path), "\r\nP100 \xE4\r\n");
}

TEST(TextFile, MissingFileIsAnErrorNamingThePath) {
  ScopedTempDir dir;
  LineList lines;
  std::string error;
  EXPECT_FALSE(LoadTextFile(T(dir.Child("none.nc")), &lines, &error));
  EXPECT_NE(error.find("none.nc"), std::string::npos) << error;
}

TEST(TextFile, SaveIntoMissingFolderFailsAndWritesNothing) {
  ScopedTempDir dir;
  LineList lines;
  lines.Append(u"x");
  std::string error;
  EXPECT_FALSE(SaveTextFile(T(dir.Child("no") + Sep() + "f.nc"), lines, &error));
  EXPECT_FALSE(error.empty());
}

// Lines written one by one give the bytes a save of the whole list gives,
// a line longer than the writer's buffer and surrogate pairs across its
// slices included.
TEST(TextFile, WriterWritesWhatASaveWrites) {
  // The leading x puts each surrogate pair at an odd unit offset, so a slice ending at any even
  // offset splits a pair.
  std::string pairs = "\xEF\xBB\xBFx";
  while (pairs.size() < 1u << 20) pairs += "\xF0\x9F\x98\x80";
  const std::string inputs[] = {
      "",
      "a\rb\nc",
      std::string("\x80\x81\x8D\xFF\0x\r\n", 8),
      "\xEF\xBB\xBF\xC3\xA4 \xFF\xC3 \xED\xA0\x80\n",
      std::string("\xFF\xFE"
                  "a\0\r\0\n\0Z",
                  9),
      std::string("\xFE\xFF\0a\0\r", 6),
      pairs + "\r\n" + pairs,
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.substr(0, 40));
    LineList lines;
    DecodeTextFile(input, &lines);
    ScopedTempDir dir;
    const std::string path = dir.Child("f.txt");
    std::string error;
    {
      // The writer lives in its own scope, so it is destroyed before the file is read back.
      TextFileWriter writer(lines.encoding());
      ASSERT_TRUE(writer.Open(T(path), Durability::kNoFlush, &error)) << error;
      for (TextView line : lines.Lines())
        ASSERT_TRUE(writer.WriteLine(line, &error)) << error;
      // Passing the list's odd trailing byte lets the UTF-16 LE case with its lone last byte match
      // EncodeTextFile.
      ASSERT_TRUE(writer.Commit(lines.odd_trailing_byte(), &error)) << error;
    }
    EXPECT_TRUE(ReadBytes(path) == EncodeTextFile(lines));
  }
}

TEST(TextFile, UncommittedWriterLeavesTheTargetAlone) {
  ScopedTempDir dir;
  const std::string path = dir.Child("f.txt");
  WriteBytes(path, "old\r\n");
  std::string error;
  {
    // The writer is dropped without Commit, so the replaced content must never reach the target.
    TextFileWriter writer(TextEncoding::kAnsi);
    ASSERT_TRUE(writer.Open(T(path), Durability::kNoFlush, &error)) << error;
    ASSERT_TRUE(writer.WriteLine(u"new", &error)) << error;
  }
  EXPECT_EQ(ReadBytes(path), "old\r\n");
}
