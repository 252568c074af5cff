// The program's one-pass result against the step-by-step in-place walk, on
// generated inputs that mix runs, figures and the lines around them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"
#include "common/text_file.h"
#include "figwrap/test_folder.h"
#include "figwrap/wrap_oracle.h"

namespace {

// Lines chosen so that runs start, end, touch the file's ends, sit next to
// one another and next to figures, with and without a tag before them.
const char* const kVocabulary[] = {
    "  <figureLayout no='1' x='100' y='50'/>",
    "<figureLayout/>",
    "  <position x='10' y='20'/>",
    "\t<Stop/>",
    "<POSITION x='1'/><stop/>",
    "text <position x='2'/> ",
    "<position/>",
    "<stop />",
    "<figure id='1'>",
    "  </Figure>",
    "</figure><position x='3'/>",
    "<FIGURE ID='2'/></figure>",
    "<part no='3'/>",
    "<part no='4'/> ",
    "<part no='5'>",
    "</part>",
    "",
    "origin 0 0",
    "/",
    "<!-- c --><foo a=\"1\"/>",
    "<a/><b x='/>'/>",
    "<t>x &lt; y</t><foo/>",
    "<a/>x/>",
};

std::string Generate(std::mt19937* random, size_t lines) {
  std::uniform_int_distribution<size_t> pick(0, std::size(kVocabulary) - 1);
  std::string bytes;
  for (size_t i = 0; i < lines; ++i) {
    bytes += kVocabulary[pick(*random)];
    bytes += "\r\n";
  }
  return bytes;
}

TEST(FigwrapOracle, ProgramMatchesTheInPlaceWalk) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 12; ++round) {
    const std::string input = Generate(&random, 10 + 40 * round);
    SCOPED_TRACE(input);
    LineList lines;
    DecodeTextFile(input, &lines);
    const int messages = WrapFiguresInPlace(&lines);

    FigwrapFolder folder;
    std::string output;
    const ProcessResult result = folder.RunOn(input, &output);
    ASSERT_EQ(result.exit_code, 0);
    EXPECT_EQ(output, EncodeTextFile(lines));
    EXPECT_EQ(CountMessages(result.err), messages);
  }
}

}  // namespace
