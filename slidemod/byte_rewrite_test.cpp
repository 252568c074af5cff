#include "slidemod/byte_rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "common/ansi.h"
#include "common/line_list.h"
#include "common/text_file.h"
#include "slidemod/m_code_rewrite.h"

namespace {

// The rewrite as the decoded lines give it: load, rewrite, save.
std::string RewrittenAsLines(const std::string& file) {
  LineList lines;
  DecodeTextFile(file, &lines);
  RewriteMCodes(&lines);
  return EncodeTextFile(lines);
}

// The rewrite on the bytes, with the mark that a save writes first.
std::string RewrittenAsBytes(const std::string& file) {
  size_t mark_size = 0;
  DetectTextEncoding(file, &mark_size);
  std::string out = file.substr(0, mark_size);
  RewriteMCodesOfBytes(std::string_view(file).substr(mark_size),
                       [&](std::string_view bytes) {
                         out += bytes;
                         return true;
                       });
  return out;
}

// The same, the bytes given in pieces of random sizes, so that pieces end
// inside lines and between a CR and its LF.
std::string RewrittenInPieces(const std::string& file, std::mt19937* random) {
  size_t mark_size = 0;
  DetectTextEncoding(file, &mark_size);
  std::string out = file.substr(0, mark_size);
  ByteRewriter rewriter([&](std::string_view bytes) {
    out += bytes;
    return true;
  });
  std::string_view rest = std::string_view(file).substr(mark_size);
  while (!rest.empty()) {
    const size_t piece = std::min<size_t>(rest.size(), 1 + (*random)() % 90);
    rewriter.Feed(rest.substr(0, piece));
    rest.remove_prefix(piece);
  }
  rewriter.Finish();
  return out;
}

// Random files of the codes with blanks around them, near misses, bytes
// outside ASCII, every kind of line end and lines long enough to cross the
// blocks the line ends are looked for in, so that every line end falls on
// every place of a block somewhere.
std::string RandomFile(std::mt19937* random, size_t lines, const std::string& mark) {
  static const std::string kPieces[] = {
      "M80",
      "M80",
      "M81",
      "M104",
      "M104",
      " M80\t",
      "\tM104 ",
      "M81 ",
      "M104 M180",
      "m80",
      "M80 M81",
      "M1040",
      "",
      "G0",
      "X",
      "\xE4M80",
      "M80\xA0",
      "\x85",
      "\xC3\xA4\xFF",
      "\x80\x81\x8D",
      std::string("M80\0", 4),
  };
  static const char* const kEnds[] = {"\r\n", "\r\n", "\n", "\r", "\n\r"};
  std::string file = mark;
  for (size_t i = 0; i < lines; ++i) {
    const unsigned roll = (*random)() % 40;
    if (roll < 21) {
      file += kPieces[roll];
    } else {
      file += "G01 X" + std::string((*random)() % 70, '1');
    }
    file += kEnds[(*random)() % 5];
  }
  // A last line without its end, now and then.
  if ((*random)() % 2 == 0) file += "M80";
  return file;
}

TEST(ByteRewrite, WritesWhatTheDecodedLinesGive) {
  std::mt19937 random(20261214);
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    // Only an ANSI code page that keeps every byte takes this way.
    if (mark.empty() && !AnsiKeepsEveryByte()) continue;
    for (int round = 0; round < 3000; ++round) {
      const std::string file = RandomFile(&random, random() % 60, mark);
      const std::string expected = RewrittenAsLines(file);
      ASSERT_TRUE(RewrittenAsBytes(file) == expected)
          << "round " << round << (mark.empty() ? " ANSI" : " UTF-8");
      ASSERT_TRUE(RewrittenInPieces(file, &random) == expected)
          << "round " << round << (mark.empty() ? " ANSI" : " UTF-8") << ", in pieces";
    }
  }
}

// Far more lines than the rewrite hands over at a time, with unfolded
// "M104" lines holding back a growing tail in the first half.
TEST(ByteRewrite, WritesWhatTheDecodedLinesGiveOnLongFiles) {
  std::mt19937 random(7);
  std::string file = "\xEF\xBB\xBF";
  for (size_t i = 0; i < 60000; ++i) {
    const unsigned roll = random() % 100;
    if (roll < (i < 30000 ? 7u : 3u)) {
      file += "M104\r\n";
    } else if (roll < 10) {
      file += "M80\n";
    } else if (roll < 12) {
      file += "M81\r\n";
    } else {
      file += "G01 X" + std::to_string(i) + "\r\n";
    }
  }
  const std::string expected = RewrittenAsLines(file);
  EXPECT_TRUE(RewrittenAsBytes(file) == expected);
  EXPECT_TRUE(RewrittenInPieces(file, &random) == expected);
}

TEST(ByteRewrite, EmptyFileStaysEmpty) {
  EXPECT_EQ(RewrittenAsBytes(""), "");
  EXPECT_EQ(RewrittenAsBytes("\xEF\xBB\xBF"), "\xEF\xBB\xBF");
}

}  // namespace
