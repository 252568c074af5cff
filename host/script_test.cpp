/*
 * Unit tests for the script parser and its directives. Parse fails the test on any parse error,
 * and Describe renders a line as its name followed by kind-tagged arguments, which each case
 * compares with an expected list.
 */
#include "host/script.h"

#include <gtest/gtest.h>

namespace {

ScriptLine Parse(std::string_view text) {
  ScriptLine line;
  std::string error;
  EXPECT_TRUE(ParseScriptLine(text, &line, &error)) << text << ": " << error;
  return line;
}

std::string Describe(const HostArg& arg) {
  switch (arg.kind) {
    case HostArg::Kind::kText:
      return "text:" + arg.text;
    case HostArg::Kind::kInteger:
      return "int:" + std::to_string(arg.value);
    case HostArg::Kind::kNull:
      break;
  }
  return "null";
}

std::vector<std::string> Describe(const ScriptLine& line) {
  std::vector<std::string> parts = {line.name};
  for (const HostArg& arg : line.args) parts.push_back(Describe(arg));
  return parts;
}

TEST(Script, SplitsNameAndArguments) {
  struct Case {
    const char* line;
    std::vector<std::string> parts;
  } cases[] = {
      {"LoadFile \"C:\\a b.txt\" 1", {"LoadFile", "text:C:\\a b.txt", "int:1"}},
      {"\tModLine\t\"k\"  \"v\"\r", {"ModLine", "text:k", "text:v"}},
      {"X \"say \"\"hi\"\"\" \"\"", {"X", "text:say \"hi\"", "text:"}},
      {"X -12 0 null", {"X", "int:-12", "int:0", "null"}},
      {"X \"\xe4\xff\"", {"X", "text:\xe4\xff"}},
      {"X -9223372036854775808", {"X", "int:-9223372036854775808"}},
      {"SaveFile", {"SaveFile"}},
  };
  // Covers tabs as blanks, a trailing CR, doubled quotes, an empty text, raw non-ASCII bytes and
  // INT64_MIN. INT64_MIN parses only because the negative limit is one larger.
  for (const Case& c : cases) {
    ScriptLine line = Parse(c.line);
    EXPECT_EQ(line.kind, ScriptLine::Kind::kCall) << c.line;
    EXPECT_EQ(Describe(line), c.parts) << c.line;
  }
}

TEST(Script, SkipsBlankAndCommentLines) {
  // A # counts only as the first non-blank character, and what follows it, quotes included, is
  // never read.
  for (const char* text : {"", "   ", "\t\r", "# LoadFile", "  # x \"y"}) {
    EXPECT_EQ(Parse(text).kind, ScriptLine::Kind::kSkip) << text;
  }
}

TEST(Script, RejectsWhatIsNoArgument) {
  for (const char* text : {"X \"open", "X abc", "X 1a", "X -", "X \"a\"1",
                           "X 9223372036854775808", "X NULL", "X +1"}) {
    // Each case breaks a different rule: an unclosed quote, a bare word, a trailing letter, a lone
    // minus, no blank after a quote, INT64_MAX + 1, upper-case NULL and a plus sign.
    ScriptLine line;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(text, &line, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(Script, SplitsLinesAtLineFeed) {
  // The CR stays for ParseScriptLine to drop, the empty middle line is kept, and the last line
  // needs no LF.
  EXPECT_EQ(SplitLines("a\r\nb\n\nc"),
            (std::vector<std::string_view>{"a\r", "b", "", "c"}));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(Script, DirectivesSteerTheHost) {
  HostBehaviour behaviour;
  std::string error;
  for (const char* text :
       {"@trace", "@missing-api-result null", "@missing-api-args none text",
        "@i-result -1", "@result \"OrvoNexlexAddress \" 7",
        "@result OrvoReadGlobal$ \"v\"", "@overwrite-points", "@no-struct"}) {
    // A quoted @result name is kept byte for byte, trailing blank included, and a bare name is
    // taken as text.
    ScriptLine line = Parse(text);
    ASSERT_EQ(line.kind, ScriptLine::Kind::kDirective) << text;
    EXPECT_TRUE(ApplyDirective(line, &behaviour, &error)) << text << error;
  }
  EXPECT_TRUE(behaviour.trace);
  EXPECT_FALSE(behaviour.missing_api_result.has_value());
  EXPECT_EQ(behaviour.missing_api_text_args, (std::vector<bool>{false, true}));
  EXPECT_EQ(behaviour.i_result, -1);
  EXPECT_EQ(behaviour.results["OrvoNexlexAddress "].number, 7);
  EXPECT_EQ(behaviour.results["OrvoReadGlobal$"].text, "v");
  EXPECT_TRUE(behaviour.overwrite_points);
  EXPECT_TRUE(behaviour.no_struct);

  // @i-result null clears the value rather than setting it to zero.
  EXPECT_TRUE(ApplyDirective(Parse("@i-result null"), &behaviour, &error));
  EXPECT_FALSE(behaviour.i_result.has_value());
  for (const char* text : {"@bogus", "@trace 1", "@missing-api-args maybe",
                           "@i-result \"x\"", "@result OrvoNexLex"}) {
    // The error is cleared each time, because @result sets its own message only when arity has not
    // already set one.
    error.clear();
    EXPECT_FALSE(ApplyDirective(Parse(text), &behaviour, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
