// orvohost as a process: the probe library's exports echo their macro
// arguments back through the host.
#include <gtest/gtest.h>

#include "common/testing.h"

namespace {

// Runs a host build on a library with |script`| as its script; the defaults are the plain host and
// the probe library, and tests swap either to check other builds or load failures.
ProcessResult RunHost(const std::string& script, const std::string& host = "orvohost",
                      const std::string& library = "orvohost_probe") {
  return RunInHost(host, library, script);
}

TEST(Orvohost, QueuesEachLinesArgumentsForNexlex) {
  ProcessResult run = RunHost(
      "# comment\n"
      "\n"
      "EchoStrings 4 \"a \"\"b\"\"\" 12 null \"\xe4\"\r\n"
      "EchoStrings 3 \"x\"\n"               // past the last: empty text
      "EchoInts 5 \"42\" -3 \"4x\" null\n"  // text no int, null, past: -7
      "EchoStrings 1\n");                   // the last line's rest was dropped
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Line one's CR is dropped, and its doubled quotes become one quote. Line two queues one
  // argument but the probe fetches three, so the two past the end echo as empty text. For
  // EchoInts, -7 marks an argument that is no int: the text "4x", null, and any argument past the
  // queue.
  EXPECT_EQ(run.out,
            "a \"b\"\n12\n<null>\n\xe4\n"
            "x\n\n\n"
            "42\n-3\n-7\n-7\n-7\n"
            "\n");
  EXPECT_EQ(run.err, "");
}

TEST(Orvohost, IntegersOutside32BitsAreNoInt) {
  // 2147483648 is past the int32 maximum and echoes as -7, while the text "-2147483648" is the
  // int32 minimum and passes.
  ProcessResult run = RunHost("EchoInts 2 2147483648 \"-2147483648\"\n");
  EXPECT_EQ(run.out, "-7\n-2147483648\n");
}

TEST(Orvohost, StructureOnlyForDllVarsXX) {
  const char* script = "Struct \"DLLVARSXX\"\nStruct \"dllvarsxx\"\nStruct null\n";
  // Only the exact name DLLVARSXX finds the structure. Lower case and null do not, and both the
  // no-struct build and the @no-struct directive make every name null.
  EXPECT_EQ(RunHost(script).out, "found\nnull\nnull\n");
  EXPECT_EQ(RunHost(script, "orvohost_no_struct").out, "null\nnull\nnull\n");
  EXPECT_EQ(RunHost("@no-struct\n" + std::string(script)).out, "null\nnull\nnull\n");
}

TEST(Orvohost, MissingApiIsSteeredPerCall) {
  // The probe calls it first without arguments, then with "abc".
  ProcessResult plain = RunHost("CallMissing\n");
  // With the defaults every call ignores its argument and returns the name, so "abc" never shows.
  EXPECT_EQ(plain.out, "OrvoMissingAPI\nOrvoMissingAPI\nOrvoMissingAPI\n");
  ProcessResult steered = RunHost(
      "@missing-api-result \"1011\"\n@missing-api-args none text\n"
      "CallMissing\nCallMissing\n@missing-api-result null\nCallMissing\n");
  // @missing-api-args makes the second call read "abc" as text. The per-call count restarts on
  // each script line, so the second CallMissing repeats the first, and a null result prints as
  // <null>.
  EXPECT_EQ(steered.out,
            "OrvoMissingAPI\n1011\nOrvoMissingAPI \"abc\"\n"
            "OrvoMissingAPI\n1011\nOrvoMissingAPI \"abc\"\n"
            "OrvoMissingAPI\n<null>\nOrvoMissingAPI \"abc\"\n");
}

TEST(Orvohost, TracesCallsWhenAsked) {
  // Each host call is printed with "> " and its arguments in script notation, ahead of the probe's
  // own output.
  ProcessResult run = RunHost("@trace\nStruct \"DLLVARSXX\"\n");
  EXPECT_EQ(run.out,
            "> OrvoNexlexLoadString\n"
            "> OrvoGetStructPtr \"DLLVARSXX\"\n"
            "> OrvoNexlexSaveString \"found\"\n"
            "found\n");
}

TEST(Orvohost, MessagesReachStandardError) {
  ProcessResult run = RunHost("Message\nMessage\n");
  EXPECT_EQ(run.exit_code, 0);
  // Messages go to standard error, once per call, and do not stop the script.
  EXPECT_EQ(run.err, "probe message\nprobe message\n");
}

TEST(Orvohost, FailsWithExitCode2) {
  ProcessResult missing =
      RunHost("EchoStrings 1 \"a\"\nNoSuchExport\nEchoStrings 1 \"b\"\n");
  EXPECT_EQ(missing.exit_code, 2);
  // The run stops at the line naming an absent export: output from earlier lines stays, and later
  // lines never run.
  EXPECT_EQ(missing.out, "a\n");
  EXPECT_NE(missing.err.find("NoSuchExport"), std::string::npos) << missing.err;

  // The C library's functions are not the library's exports.
  EXPECT_EQ(RunHost("abort\n").exit_code, 2);
  // A bare word is no call argument, so this line fails to parse; an unknown directive fails as
  // well.
  EXPECT_EQ(RunHost("EchoStrings abc\n").exit_code, 2);
  EXPECT_EQ(RunHost("@bogus\n").exit_code, 2);

  // The load fails before any script line runs, and the message names the library.
  ProcessResult unloadable = RunHost("EchoStrings 0\n", "orvohost", "no_such_library");
  EXPECT_EQ(unloadable.exit_code, 2);
  EXPECT_NE(unloadable.err.find("no_such_library"), std::string::npos);

  // With no arguments orvohost prints its usage and fails.
  ProcessResult usage = RunProcess(BuiltProgram("orvohost"), {});
  EXPECT_EQ(usage.exit_code, 2);
}

TEST(Orvohost, ReadsStandardInputWithoutScript) {
  // RunProcess gives an empty standard input: nothing to do.
  ProcessResult result =
      RunProcess(BuiltProgram("orvohost"), {BuiltLibrary("orvohost_probe")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "");
}

}  // namespace
