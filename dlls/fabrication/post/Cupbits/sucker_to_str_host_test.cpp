// The built Cupbits library inside orvohost and its variants that export
// less, each run as a process on a script of host macro calls.
#include <gtest/gtest.h>

#include <string>

#include "common/testing.h"

namespace {

// Cupbits, or |library|, inside |host| on the host macro calls of |script|.
ProcessResult RunCupbits(const std::string& host, const std::string& script,
                         const char* library = "Cupbits") {
  return RunInHost(host, library, script);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(SuckerToStr, HandsBackTheMaskOfEachFlagText) {
  const std::string ones_32(32, '1');
  const std::string ones_40(40, '1');
  const std::string top_bit = std::string(31, '0') + "1";
  const std::string past_32 = std::string(32, '0') + "1";
  const struct {
    std::string argument;  // in script notation
    const char* text;      // handed back
  } cases[] = {
      {"\"1011\"", "13"},
      {"\"1\"", "1"},
      {"\"01\"", "2"},
      {"\"10\"", "1"},
      {"\"\"", "0"},
      {"null", "0"},
      {"", "0"},  // no argument at all: the host hands out empty text
      {Quoted(top_bit), "2147483648"},
      {Quoted(ones_32), "4294967295"},
      {Quoted(ones_40), "4294967295"},
      {Quoted(past_32), "0"},
      {"\"1a1 1\"", "21"},
      {"\" 1\"", "2"},
      {"\"1\xb1"
       "1\"",
       "5"},
  };
  std::string script;
  std::string expected;
  for (const auto& c : cases) {
    script += "SuckerToStr " + c.argument + "\n";
    expected += std::string(c.text) + "\n";
  }
  // Without "OrvoMissingAPI" nothing changes while the functions are there.
  for (const char* host : {"orvohost", "orvohost_no_missing_api"}) {
    ProcessResult run = RunCupbits(host, script);
    EXPECT_EQ(run.exit_code, 0) << host << ": " << run.err;
    EXPECT_EQ(run.out, expected) << host;
    EXPECT_EQ(run.err, "") << host;
  }
}

TEST(SuckerToStr, CallsOrvoMissingApiForEachMissingFunction) {
  const struct {
    const char* host;
    const char* script;
    const char* out;
  } cases[] = {
      // In place of the load: no arguments, its result is the flag text.
      {"orvohost_no_load_string",
       "@missing-api-result \"1011\"\n"
       "SuckerToStr \"1\"\n"
       "SuckerToStr\n"
       "@missing-api-result null\n"
       "SuckerToStr \"1\"\n",
       "OrvoMissingAPI\n13\nOrvoMissingAPI\n13\nOrvoMissingAPI\n0\n"},
      // In place of the save: the decimal text as its one argument.
      {"orvohost_no_save_string",
       "@missing-api-args text\n"
       "SuckerToStr \"1011\"\n"
       "SuckerToStr \"1a1 1\"\n"
       "SuckerToStr null\n",
       "OrvoMissingAPI \"13\"\nOrvoMissingAPI \"21\"\nOrvoMissingAPI \"0\"\n"},
      // Both missing: first the load, then the save.
      {"orvohost_none",
       "@missing-api-result \"101\"\n"
       "@missing-api-args none text\n"
       "SuckerToStr \"1\"\n"
       "SuckerToStr \"1\"\n",
       "OrvoMissingAPI\nOrvoMissingAPI \"5\"\n"
       "OrvoMissingAPI\nOrvoMissingAPI \"5\"\n"},
  };
  for (const auto& c : cases) {
    ProcessResult run = RunCupbits(c.host, c.script);
    EXPECT_EQ(run.exit_code, 0) << c.host << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.host;
    EXPECT_EQ(run.err, "") << c.host;
  }
}

TEST(SuckerToStr, HostWithoutAnyFunctionGetsNoCallAndNoResult) {
  ProcessResult run =
      RunCupbits("orvohost_nothing", "SuckerToStr \"1\"\nSuckerToStr \"11\"\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// The library's start-up finds the host module whatever the order in which
// the library's objects were linked: here its load step comes first.
TEST(SuckerToStr, WorksWithTheLoadStepLinkedFirst) {
  ProcessResult run =
      RunCupbits("orvohost", "SuckerToStr \"1011\"\n", "Cupbits_entry_first");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "13\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
