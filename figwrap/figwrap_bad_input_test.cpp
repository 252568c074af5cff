// Figwrap on inputs no CAM program writes: a line of 100 MB, binary garbage
// in each encoding and NUL bytes. It rewrites what it can and keeps every
// byte it does not rewrite.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/line_list.h"
#include "common/testing.h"
#include "common/text_file.h"
#include "figwrap/test_folder.h"
#include "figwrap/wrap_oracle.h"

namespace {

// Runs on |input| with "test" set to 1, so the result goes to PART.tap, and
// checks that the input came through unchanged; |err| receives the
// messages.
std::string RunBeside(const std::string& input, std::string* err = nullptr) {
  FigwrapFolder folder;
  folder.WriteSettings("[common]\r\ntest=1\r\n");
  WriteBytes(folder.Path("PART.XML"), input);
  const ProcessResult result = folder.Run({folder.Path("PART.XML")});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(ReadBytes(folder.Path("PART.XML")) == input) << "the input changed";
  if (err != nullptr) *err = result.err;
  return ReadBytes(folder.Path("PART.tap"));
}

// The size of the huge run line: 100 MB, or less where the sanitizers make
// the program several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kHugeLine = 40u << 20;
#else
constexpr size_t kHugeLine = 100u << 20;
#endif

// Random bytes, line ends and NULs among the tags the walk looks for.
std::string Garbage(std::mt19937* random, size_t size) {
  return RandomGarbage(random, size,
                       {"<figureLayout no='1'/>", "<POSITION ", "<stop/>",
                        "<FIGURE ID=", "</figure>", "/>", " ", "\t", "\r", "\n", "\r\n"});
}

TEST(FigwrapBadInput, WrapsAHugeRunLine) {
  std::string big;
  big.reserve(kHugeLine);
  while (big.size() < kHugeLine) big += "<position x='1'/>";
  const std::string input = "<figureLayout no='1' x='0'/>\r\n" + big;
  const std::string output = RunBeside(input);
  EXPECT_TRUE(output == "<figureLayout no='1' x='0'>\r\n  <after>\r\n    " + big +
                            "\r\n  </after>\r\n</figureLayout>\r\n");
}

TEST(FigwrapBadInput, KeepsEveryByteOfBinaryGarbage) {
  struct {
    const char* name;
    std::string mark;
    size_t size;
  } cases[] = {
      {"ANSI", "", 1u << 15},
      {"UTF-8 with invalid sequences", "\xEF\xBB\xBF", 1u << 15},
      {"UTF-16 LE of odd length", "\xFF\xFE", (1u << 15) + 1},
      {"UTF-16 BE", "\xFE\xFF", 1u << 15},
  };
  std::mt19937 random(4321);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = c.mark + Garbage(&random, c.size);
    LineList expected;
    DecodeTextFile(input, &expected);
    const int messages = WrapFiguresInPlace(&expected);
    std::string err;
    EXPECT_TRUE(RunBeside(input, &err) == EncodeTextFile(expected));
    EXPECT_EQ(CountMessages(err), messages);
  }
}

TEST(FigwrapBadInput, CountsNulAsACharacterBeforeTheMarkerAndTrimsItAway) {
  const char kInput[] = "<figureLayout/>\r\n\0<position x='1'/>\0\r\nend\0";
  const char kOutput[] =
      "<figureLayout>\r\n   <after>\r\n     <position x='1'/>\r\n   </after>\r\n"
      " </figureLayout>\r\nend\0\r\n";
  EXPECT_EQ(RunBeside(std::string(kInput, sizeof kInput - 1)),
            std::string(kOutput, sizeof kOutput - 1));
}

}  // namespace
