// Figwrap run as a process on files, as the CAM program runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/testing.h"
#include "figwrap/test_folder.h"

namespace {

// A run of |count| blanks, for the deep indents in the expected rows.
std::string Sp(size_t count) { return std::string(count, ' '); }

// The worked example: the element line at index 4, the run at 5 to 7, with
// |first| blanks in front of the run's first marker.
std::vector<std::string> WorkedExampleInput(size_t first) {
  return {"<?xml version='1.0'?>",
          "<program>",
          " <sheet no='1'>",
          "  <part no='7'/>",
          "  <figureLayout no='1' x='100' y='50'/>",
          Sp(first) + "<position x='10' y='20'/>",
          "<Stop/>",
          "      <POSITION x='30' y='20'/>",
          "  <figureLayout no='2' x='300' y='50'/>",
          " </sheet>",
          "</program>"};
}

// With the first marker at column 2, the element's "/>" becomes ">", "<after>" goes at column 4,
// each run line is set at column 6, and "</figureLayout>" closes at column 2. The next element
// line stays as it was.
TEST(Figwrap, WrapsTheWorkedExampleByteForByte) {
  FigwrapFolder folder;
  std::string output;
  const ProcessResult result = folder.RunOn(Crlf(WorkedExampleInput(2)), &output);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(output,
            Crlf({"<?xml version='1.0'?>", "<program>", " <sheet no='1'>",
                  "  <part no='7'/>", "  <figureLayout no='1' x='100' y='50'>",
                  "    <after>", "      <position x='10' y='20'/>", "      <Stop/>",
                  "      <POSITION x='30' y='20'/>", "    </after>", "  </figureLayout>",
                  "  <figureLayout no='2' x='300' y='50'/>", " </sheet>", "</program>"}));
}

// Moving the first marker to column 4 moves everything by two: "<after>" goes to 6, the run lines
// to 8 and the closing tag to 4, while the element line stays at column 2.
TEST(Figwrap, IndentsByTheFirstMarkerNotByTheElementLine) {
  FigwrapFolder folder;
  std::string output;
  const ProcessResult result = folder.RunOn(Crlf(WorkedExampleInput(4)), &output);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(
      output,
      Crlf({"<?xml version='1.0'?>", "<program>", " <sheet no='1'>", "  <part no='7'/>",
            "  <figureLayout no='1' x='100' y='50'>", "      <after>",
            "        <position x='10' y='20'/>", "        <Stop/>",
            "        <POSITION x='30' y='20'/>", "      </after>", "    </figureLayout>",
            "  <figureLayout no='2' x='300' y='50'/>", " </sheet>", "</program>"}));
}

// One table row: the input bytes, the bytes expected in the written file, and how many messages
// the run must show.
struct WrapCase {
  const char* name;
  std::string input;
  std::string expected;
  int messages;
};

// Shown in test listings in place of the row's bytes.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

// A row's name as a test name: each word capitalised, all but letters and
// digits dropped ("a single line" -> "ASingleLine"), so one row can be run
// alone.
struct WrapCaseName {
  // For example, the row named a ">" or "/>" in a quoted value does not end the tag becomes
  // "AOrInAQuotedValueDoesNotEndTheTag", since the quoted marks hold no letters or digits.
  std::string operator()(const testing::TestParamInfo<WrapCase>& info) const {
    std::string name;
    bool word_start = true;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
      // Cast first, because std::isalnum and std::toupper need a value that fits unsigned char,
      // and a byte above 127 would be negative as a signed char.
      const unsigned char c = static_cast<unsigned char>(*p);
      if (!std::isalnum(c)) {
        // Any stretch of other characters, however long, adds nothing; it only makes the next
        // letter or digit start a word.
        word_start = true;
        continue;
      }
      name += word_start ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
      word_start = false;
    }
    return name;
  }
};

// Runs the program on the row's input and compares the file it writes and
// the number of messages it shows.
void ExpectWrapCase(const WrapCase& c) {
  FigwrapFolder folder;
  std::string output;
  const ProcessResult result = folder.RunOn(c.input, &output);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(output, c.expected);
  // The program's stderr is streamed on failure, so the unexpected messages can be read.
  EXPECT_EQ(CountMessages(result.err), c.messages) << result.err;
}

// The walk starts at the second line, so a one-line file only gains a CRLF and a figure tag on the
// first line goes unseen. In the figure row, the marker on the figure's opening line stays, while
// "</figure><position x='2'/>" starts a run at column 9, the length of "</figure>". That gives
// "<after>" at 11, the line at 13 and "</b>" at 9.
std::vector<WrapCase> FigwrapEdgeCasesRows() {
  // Columns come from the marker that starts the run. In "  <position x='1'/><stop/>" the stop
  // sits at 2 + 17 = 19, so "<after>" goes at 21, the line at 23 and the closing tag at 19. In "
  // text <position x='1'/>  " the marker is at 7, and the trailing blanks are trimmed. A tab is
  // one column, so "\t<position" gives 1, 3, 5 and 1.
  return {
      {"an empty file stays empty", "", "", 0},
      {"a single line is never examined", "<position x='1'/>",
       Crlf({"<position x='1'/>"}), 0},
      {"the first line serves as the line before",
       Crlf({"<figureLayout no='0'/>", "<position x='1'/>", "<end/>"}),
       Crlf({"<figureLayout no='0'>", "  <after>", "    <position x='1'/>", "  </after>",
             "</figureLayout>", "<end/>"}),
       0},
      {"a figure tag on the first line is not followed",
       Crlf({"<Figure Id='1'>", "<figureLayout no='1'/>", "<position x='1' y='2'/>",
             "<end/>"}),
       Crlf({"<Figure Id='1'>", "<figureLayout no='1'>", "  <after>",
             "    <position x='1' y='2'/>", "  </after>", "</figureLayout>", "<end/>"}),
       0},
      {"lines inside a figure stay",
       Crlf({"<root>", "<FIGURE ID='2'>", "<figureLayout no='1'/>", "<position x='1'/>",
             "<stop/>", "</Figure>", "<end/>"}),
       Crlf({"<root>", "<FIGURE ID='2'>", "<figureLayout no='1'/>", "<position x='1'/>",
             "<stop/>", "</Figure>", "<end/>"}),
       0},
      {"a marker on the figure's opening line stays, on its closing line "
       "it starts a run",
       Crlf({"<root>", "<a/>", "<figure id='3'><position x='1'/>", "<b/>",
             "</figure><position x='2'/>", "<end/>"}),
       Crlf({"<root>", "<a/>", "<figure id='3'><position x='1'/>", "<b>",
             Sp(11) + "<after>", Sp(13) + "</figure><position x='2'/>",
             Sp(11) + "</after>", Sp(9) + "</b>", "<end/>"}),
       0},
      {"a figure tag on one line with its end leaves the walk outside",
       Crlf({"<root>", "<figure id='4'/></figure>", "<figureLayout/>", "<stop/>",
             "<end/>"}),
       Crlf({"<root>", "<figure id='4'/></figure>", "<figureLayout>", "  <after>",
             "    <stop/>", "  </after>", "</figureLayout>", "<end/>"}),
       0},
      {"a self-closing figure stays open until a closing tag",
       Crlf({"<root>", "<figure id='4'/>", "<figureLayout/>", "<stop/>", "</root>"}),
       Crlf({"<root>", "<figure id='4'/>", "<figureLayout/>", "<stop/>", "</root>"}), 0},
      {"near misses of the markers",
       Crlf({"<root/>", "<position/>", "<position>", "<positionX a='1'/>",
             "<position\tx='1'/>", "<stop />", "<stop/ >", "<STOP>", "<end/>"}),
       Crlf({"<root/>", "<position/>", "<position>", "<positionX a='1'/>",
             "<position\tx='1'/>", "<stop />", "<stop/ >", "<STOP>", "<end/>"}),
       0},
      {"near misses of the figure's opening tag",
       Crlf({"<root>", "<figure  id='1'/>", "<stop/>", "<figure id ='1'/>", "<stop/>",
             "<figureLayout id='1'/>", "<stop/>", "<end/>"}),
       Crlf({"<root>", "<figure  id='1'>", "  <after>", "    <stop/>", "  </after>",
             "</figure>", "<figure id ='1'>", "  <after>", "    <stop/>", "  </after>",
             "</figure>", "<figureLayout id='1'>", "  <after>", "    <stop/>",
             "  </after>", "</figureLayout>", "<end/>"}),
       0},
      {"near misses of the figure's closing tag",
       Crlf({"<root>", "<figure id='1'>", "</figure >", "</figureLayout>", "<a/>",
             "<stop/>", "</FIGURE>", "<end/>"}),
       Crlf({"<root>", "<figure id='1'>", "</figure >", "</figureLayout>", "<a/>",
             "<stop/>", "</FIGURE>", "<end/>"}),
       0},
      {"markers with letters in any case",
       Crlf({"<root>", "<figureLayout no='1'/>", "<pOsItIoN x='1'/>", "<sToP/>",
             "</root>"}),
       Crlf({"<root>", "<figureLayout no='1'>", "  <after>", "    <pOsItIoN x='1'/>",
             "    <sToP/>", "  </after>", "</figureLayout>", "</root>"}),
       0},
      {"a marker without its blank ends the run",
       Crlf({"<root>", "<figureLayout no='1'/>", "<position x='1'/>", "<position/>",
             "<end/>"}),
       Crlf({"<root>", "<figureLayout no='1'>", "  <after>", "    <position x='1'/>",
             "  </after>", "</figureLayout>", "<position/>", "<end/>"}),
       0},
      {"both markers on a line: the column comes from the stop",
       Crlf({"<root>", "<figureLayout no='1'/>", "  <position x='1'/><stop/>", "<end/>"}),
       Crlf({"<root>", "<figureLayout no='1'>", Sp(21) + "<after>",
             Sp(23) + "<position x='1'/><stop/>", Sp(21) + "</after>",
             Sp(19) + "</figureLayout>", "<end/>"}),
       0},
      {"a marker behind other text",
       Crlf({"<root>", "<figureLayout no='1'/>", "  text <position x='1'/>  ", "<end/>"}),
       Crlf({"<root>", "<figureLayout no='1'>", Sp(9) + "<after>",
             Sp(11) + "text <position x='1'/>", Sp(9) + "</after>",
             Sp(7) + "</figureLayout>", "<end/>"}),
       0},
      {"a tab counts as one column and is trimmed away",
       Crlf({"<root>", "\t<figureLayout no='1'/>", "\t<position x='1'/>\t",
             " \t <stop/> \t", "<end/>"}),
       Crlf({"<root>", "\t<figureLayout no='1'>", Sp(3) + "<after>",
             Sp(5) + "<position x='1'/>", Sp(5) + "<stop/>", Sp(3) + "</after>",
             Sp(1) + "</figureLayout>", "<end/>"}),
       0},
      {"a blank behind the element's end: message, line kept",
       Crlf({"<root>", "<figureLayout no='1'/> ", "<position x='1'/>", "<end/>"}),
       Crlf({"<root>", "<figureLayout no='1'/> ", "  <after>", "    <position x='1'/>",
             "  </after>", "</figureLayout>", "<end/>"}),
       1},
      {"an empty line before: message, no closing line",
       Crlf({"<root>", "", "<position x='1'/>", "<end/>"}),
       Crlf({"<root>", "", "  <after>", "    <position x='1'/>", "  </after>", "<end/>"}),
       1},
      {"a one-character line before: message, no closing line",
       Crlf({"<root>", "/", "<stop/>", "<stop/>", "<end/>"}),
       Crlf({"<root>", "/", "  <after>", "    <stop/>", "    <stop/>", "  </after>",
             "<end/>"}),
       1},
      {"an element already open: message, closed all the same",
       Crlf({"<root>", "<figureLayout no='1'>", "<stop/>", "<end/>"}),
       Crlf({"<root>", "<figureLayout no='1'>", "  <after>", "    <stop/>", "  </after>",
             "</figureLayout>", "<end/>"}),
       1},
      {"two runs separated by one line",
       Crlf({"<root>", "<figureLayout no='1'/>", "<position x='1'/>",
             "<figureLayout no='2'/>", "<position x='2'/>", "<end/>"}),
       Crlf({"<root>", "<figureLayout no='1'>", "  <after>", "    <position x='1'/>",
             "  </after>", "</figureLayout>", "<figureLayout no='2'>", "  <after>",
             "    <position x='2'/>", "  </after>", "</figureLayout>", "<end/>"}),
       0},
      {"one message for each run that needs one",
       Crlf({"<root>", "<a> ", "<stop/>", "<b/>", "<stop/>", "<c>", "<stop/>"}),
       Crlf({"<root>", "<a> ", "  <after>", "    <stop/>", "  </after>", "<b>",
             "  <after>", "    <stop/>", "  </after>", "</b>", "<c>", "  <after>",
             "    <stop/>", "  </after>"}),
       2},
  };
}

// Each row of FigwrapEdgeCasesRows becomes one test, named by WrapCaseName.
class FigwrapEdgeCases : public testing::TestWithParam<WrapCase> {};

// Rows that expect a message still get the output written. A blank behind the element's "/>"
// leaves that line as it was, and the element is still closed. An empty or one-character line
// before the run gets "<after>" but no closing line. An element already open is closed all the
// same. The last row expects 2 messages for three runs: "<a> " and "<c>" need one each, "<b/>"
// none.
TEST_P(FigwrapEdgeCases, RewritesTheEdgeCases) { ExpectWrapCase(GetParam()); }

// The empty first argument gives the suite no prefix, so each test is named
// FigwrapEdgeCases.RewritesTheEdgeCases/ followed by the row's name.
INSTANTIATE_TEST_SUITE_P(, FigwrapEdgeCases, testing::ValuesIn(FigwrapEdgeCasesRows()),
                         WrapCaseName());

// Rows where the program follows its own choices. The last tag on the line names the closing
// element, even behind text, a comment or another element, and a ">" or "/>" inside a quoted value
// does not end that tag. A line holding "<figureLayout" closes as "</figureLayout>" even when
// another tag ends it, but "<FIGURELAYOUT/>" closes under its name as written. A run that reaches
// the end of the file gets its closing lines after the last line, each with a CRLF.
std::vector<WrapCase> FigwrapOpenCasesRows() {
  // The row "a line left alone" expects 3 messages. "<part no='1'>", already open, is not closed,
  // and neither is "<end/> " with its trailing blank. "<figureLayout no='2'>", already open, is
  // closed all the same. In the last row, the figure that opens on the line ending a run is
  // followed, so the run inside it stays as it is.
  return {
      {"a run reaching the last line is closed at the end",
       Crlf({"<root>", "  <figureLayout no='1'/>", "  <position x='1'/>", "  <stop/>"}),
       Crlf({"<root>", "  <figureLayout no='1'>", "    <after>",
             "      <position x='1'/>", "      <stop/>", "    </after>",
             "  </figureLayout>"}),
       0},
      {"a run of the last line alone, without a line end",
       "<root>\r\n<figureLayout/>\r\n<stop/>",
       Crlf({"<root>", "<figureLayout>", "  <after>", "    <stop/>", "  </after>",
             "</figureLayout>"}),
       0},
      {"a figureLayout without a blank closes under its name",
       Crlf({"<root>", "<figureLayout/>", "<stop/>", "<end/>"}),
       Crlf({"<root>", "<figureLayout>", "  <after>", "    <stop/>", "  </after>",
             "</figureLayout>", "<end/>"}),
       0},
      {"any other element closes under its own name, as written",
       Crlf({"<root>", "  <Part no='1'/>", "  <stop/>", "<FIGURELAYOUT/>", "<stop/>",
             "<end/>"}),
       Crlf({"<root>", "  <Part no='1'>", "    <after>", "      <stop/>", "    </after>",
             "  </Part>", "<FIGURELAYOUT>", "  <after>", "    <stop/>", "  </after>",
             "</FIGURELAYOUT>", "<end/>"}),
       0},
      {"the tag names the element even behind text",
       Crlf({"<root>", "x <tool id='2'/>", "<stop/>", "<end/>"}),
       Crlf({"<root>", "x <tool id='2'>", "  <after>", "    <stop/>", "  </after>",
             "</tool>", "<end/>"}),
       0},
      {"the last tag names the element, behind a comment",
       Crlf({"<root>", "<!-- c --><foo a=\"1\"/>", "<stop/>", "</root>"}),
       Crlf({"<root>", "<!-- c --><foo a=\"1\">", "  <after>", "    <stop/>",
             "  </after>", "</foo>", "</root>"}),
       0},
      {"the last tag names the element, behind another element",
       Crlf({"<root>", "<a/><b x=\"2\"/>", "<stop/>", "</root>"}),
       Crlf({"<root>", "<a/><b x=\"2\">", "  <after>", "    <stop/>", "  </after>",
             "</b>", "</root>"}),
       0},
      {"the last tag names the element, behind text and an end tag",
       Crlf({"<root>", "<t>x &lt; y</t><foo/>", "<stop/>", "</root>"}),
       Crlf({"<root>", "<t>x &lt; y</t><foo>", "  <after>", "    <stop/>", "  </after>",
             "</foo>", "</root>"}),
       0},
      {"a \">\" or \"/>\" in a quoted value does not end the tag",
       Crlf({"<root>", "<a b='/>' c=\"x>\"/>", "<stop/>", "</root>"}),
       Crlf({"<root>", "<a b='/>' c=\"x>\">", "  <after>", "    <stop/>", "  </after>",
             "</a>", "</root>"}),
       0},
      {"a \"/\" of text behind the last tag closes nothing",
       Crlf({"<root>", "<a/>x/>", "<stop/>", "<t>1/2", "<stop/>", "</t></root>"}),
       Crlf({"<root>", "<a/>x>", "  <after>", "    <stop/>", "  </after>", "<t>12",
             "  <after>", "    <stop/>", "  </after>", "</t></root>"}),
       0},
      {"a line left alone is not closed, except a figureLayout",
       Crlf({"<root>", "<part no='1'>", "<stop/>", "<end/> ", "<stop/>",
             "<figureLayout no='2'>", "<stop/>", "</root>"}),
       Crlf({"<root>", "<part no='1'>", "  <after>", "    <stop/>", "  </after>",
             "<end/> ", "  <after>", "    <stop/>", "  </after>", "<figureLayout no='2'>",
             "  <after>", "    <stop/>", "  </after>", "</figureLayout>", "</root>"}),
       3},
      {"a figureLayout line closes as figureLayout whatever ends it",
       Crlf({"<root>", "<figureLayout no='1'/><b/>", "<stop/>", "</root>"}),
       Crlf({"<root>", "<figureLayout no='1'/><b>", "  <after>", "    <stop/>",
             "  </after>", "</figureLayout>", "</root>"}),
       0},
      {"a line without a tag gets no closing line",
       Crlf({"<root>", "origin 0 0", "<stop/>", "<end/>"}),
       Crlf({"<root>", "origin 0 0", "  <after>", "    <stop/>", "  </after>", "<end/>"}),
       1},
      {"a tag without a name gives no closing line",
       Crlf({"<root>", "</part>", "<stop/>", "<!-- next -->", "<stop/>", "<!-- x -->/>",
             "<stop/>", "<end/>"}),
       Crlf({"<root>", "</part>", "  <after>", "    <stop/>", "  </after>",
             "<!-- next -->", "  <after>", "    <stop/>", "  </after>", "<!-- x -->>",
             "  <after>", "    <stop/>", "  </after>", "<end/>"}),
       2},
      {"no closing line at the end of the file", Crlf({"<root>", "text", "<stop/>"}),
       Crlf({"<root>", "text", "  <after>", "    <stop/>", "  </after>"}), 1},
      {"a figure starting on the line that ends a run is followed",
       Crlf({"<root>", "<figureLayout no='1'/>", "<position x='1'/>", "<figure id='5'>",
             "<figureLayout no='2'/>", "<position x='2'/>", "</figure>", "<end/>"}),
       Crlf({"<root>", "<figureLayout no='1'>", "  <after>", "    <position x='1'/>",
             "  </after>", "</figureLayout>", "<figure id='5'>", "<figureLayout no='2'/>",
             "<position x='2'/>", "</figure>", "<end/>"}),
       0},
  };
}

class FigwrapOpenCases : public testing::TestWithParam<WrapCase> {};

TEST_P(FigwrapOpenCases, FollowsTheChoicesForOpenCases) { ExpectWrapCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(, FigwrapOpenCases, testing::ValuesIn(FigwrapOpenCasesRows()),
                         WrapCaseName());

// The expected bytes use CRLF although the input uses LF. The tab before "<position" counts as one
// column, so "<after>" sits at 3, the run line at 5 and "</figureLayout>" at 1.
TEST(Figwrap, WritesBackInTheEncodingItRead) {
  // "\u00E4", "\u20AC" and a character beyond 16 bits in the run and around it.
  const std::string input =
      "<root n='\xC3\xA4'>\n<figureLayout n='\xE2\x82\xAC'/>\n"
      "\t<position n='\xF0\x9F\x94\xA7'/>\n</root>\n";
  const std::string expected =
      Crlf({"<root n='\xC3\xA4'>", "<figureLayout n='\xE2\x82\xAC'>", "   <after>",
            "     <position n='\xF0\x9F\x94\xA7'/>", "   </after>", " </figureLayout>",
            "</root>"});
  struct EncodingCase {
    const char* name;
    std::string input;
    std::string expected;
  };
  // The UTF-16 rows build the input and the expected output from the same text with a byte-order
  // mark, so the output must keep the input's byte order.
  const EncodingCase cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + input, "\xEF\xBB\xBF" + expected},
      {"UTF-16 little-endian", Utf16WithMark(T(input), false),
       Utf16WithMark(T(expected), false)},
      {"UTF-16 big-endian", Utf16WithMark(T(input), true),
       Utf16WithMark(T(expected), true)},
      {"an empty UTF-8 file keeps its mark", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    FigwrapFolder folder;
    std::string output;
    const ProcessResult result = folder.RunOn(c.input, &output);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(output, c.expected);
  }
}

// A document with one run, shared by the settings and argument tests; kRunOutput is its wrapped
// form.
const char kRunInput[] = "<root>\r\n<figureLayout/>\r\n<stop/>\r\n</root>\r\n";
const char kRunOutput[] =
    "<root>\r\n<figureLayout>\r\n  <after>\r\n    <stop/>\r\n  </after>\r\n"
    "</figureLayout>\r\n</root>\r\n";

TEST(Figwrap, TestModeOneWritesBesideTheInput) {
  // The section and key match in any letter case and with blanks around "=", and "0x1" and "$1"
  // are both read as the value 1.
  const char* const settings[] = {
      "[common]\r\ntest=1\r\n",
      "[COMMON]\r\nTEST = 1\r\n",
      "[common]\r\ntest=0x1\r\n",
      "[common]\r\ntest=$1\r\n",
  };
  for (const char* ini : settings) {
    SCOPED_TRACE(ini);
    FigwrapFolder folder;
    folder.WriteSettings(ini);
    std::string input_after;
    // The name "job.1.xml" shows that only the last extension is replaced: the result goes to
    // job.1.tap, and no job.tap appears.
    const ProcessResult result = folder.RunOn(kRunInput, &input_after, "job.1.xml");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    // Here RunOn hands back the input file after the run, which test mode must leave as it was.
    EXPECT_EQ(input_after, kRunInput);
    EXPECT_FALSE(Exists(folder.Path("job.tap")));
    EXPECT_EQ(ReadBytes(folder.Path("job.1.tap")), kRunOutput);
  }
}

// Test mode writes the ".tap" file even when nothing changes. An empty input gives an empty file,
// and "plain", which has no extension, gets ".tap" added and its LF turned into CRLF.
TEST(Figwrap, TestModeOneWritesEvenAnUnchangedOrEmptyFile) {
  FigwrapFolder folder;
  folder.WriteSettings("[common]\ntest=1\n");
  WriteBytes(folder.Path("empty.xml"), "");
  WriteBytes(folder.Path("plain"), "<root/>\n");
  EXPECT_EQ(folder.Run({folder.Path("empty.xml")}).exit_code, 0);
  EXPECT_EQ(folder.Run({folder.Path("plain")}).exit_code, 0);
  EXPECT_TRUE(Exists(folder.Path("empty.tap")));
  EXPECT_EQ(ReadBytes(folder.Path("empty.tap")), "");
  EXPECT_EQ(ReadBytes(folder.Path("plain.tap")), "<root/>\r\n");
}

TEST(Figwrap, TestModeOneOverwritesAnInputNamedTap) {
  FigwrapFolder folder;
  folder.WriteSettings("[common]\ntest=1\n");
  std::string output;
  // Replacing the extension of "job.tap" gives the same name, so the result goes over the input
  // itself.
  const ProcessResult result = folder.RunOn(kRunInput, &output, "job.tap");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(output, kRunOutput);
}

TEST(Figwrap, OtherTestValuesOverwriteTheInput) {
  // Any value but 1 under [common] test overwrites the input. 4294967297 is 2^32 + 1, which would
  // be 1 if cut to 32 bits, and "1x" has text after the digit.
  const char* const settings[] = {
      nullptr,  // no settings file
      "",
      "[common]\r\ntest=0\r\n",
      "[common]\r\ntest=2\r\n",
      "[common]\r\ntest=-1\r\n",
      "[common]\r\ntest=\r\n",
      "[common]\r\ntest=one\r\n",
      "[common]\r\ntest=1x\r\n",
      "[common]\r\ntest=4294967297\r\n",
      "[common]\r\nother=1\r\n",
      "[other]\r\ntest=1\r\n",
  };
  for (const char* ini : settings) {
    SCOPED_TRACE(ini == nullptr ? "no settings file" : ini);
    FigwrapFolder folder;
    if (ini != nullptr) folder.WriteSettings(ini);
    std::string output;
    const ProcessResult result = folder.RunOn(kRunInput, &output, "job.xml");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(output, kRunOutput);
    EXPECT_FALSE(Exists(folder.Path("job.tap")));
  }
}

// Sorted, so the list comes out the same on every run, whatever order the directory gives.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().u8string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Only the first argument is processed; a second file named after it stays byte for byte as it
// was.
TEST(Figwrap, IgnoresFurtherArguments) {
  FigwrapFolder folder;
  WriteBytes(folder.Path("other.xml"), kRunInput);
  WriteBytes(folder.Path("job.xml"), kRunInput);
  const ProcessResult result =
      folder.Run({folder.Path("job.xml"), folder.Path("other.xml")});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ReadBytes(folder.Path("job.xml")), kRunOutput);
  EXPECT_EQ(ReadBytes(folder.Path("other.xml")), kRunInput);
}

TEST(Figwrap, FailsWithExitCodeOneWhenTheOutputCannotBeWritten) {
  FigwrapFolder folder;
  folder.WriteSettings("[common]\ntest=1\n");
  // A folder at job.tap takes the place of the file that test mode must write.
  MakeFolder(folder.Path("job.tap"));
  WriteBytes(folder.Path("job.xml"), kRunInput);
  const ProcessResult result = folder.Run({folder.Path("job.xml")});
  EXPECT_EQ(result.exit_code, 1);
  // The error text is shown but not counted as a wrap message, and the input is left as it was.
  EXPECT_NE(result.err, "");
  EXPECT_EQ(CountMessages(result.err), 0);
  EXPECT_EQ(ReadBytes(folder.Path("job.xml")), kRunInput);
  // Four entries are expected after the run; a fifth means the failed write left its temporary
  // file behind.
  EXPECT_EQ(NamesIn(folder.Path("")).size(), 4u) << "a temporary file is left";
}

}  // namespace
