// orvohost LIBRARY [SCRIPT]: loads LIBRARY as the Orvo host does and calls
// its exports as the lines of SCRIPT (standard input when absent) say, with
// each line's arguments queued for the Nexlex functions. Exit code 0 after
// the script; 2 when the library cannot be loaded, a line cannot be read or
// names an export the library lacks.
#include <cstdio>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/message_box.h"
#include "common/module.h"
#include "common/program_main.h"
#include "host/host_functions.h"
#include "host/library.h"
#include "host/script.h"

namespace {

constexpr int kFailed = 2;

int Fail(const std::string& message) {
  WriteErrorLine(Utf8ToText("orvohost: " + message));
  return kFailed;
}

bool ReadScript(const std::vector<Text>& args, std::string* bytes, std::string* error) {
  char buffer[65536];
  if (args.size() < 2) {
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
      bytes->append(buffer, got);
    }
    return true;
  }
  FileReader reader;
  if (!reader.Open(args[1], error)) return false;
  for (;;) {
    int64_t got = reader.Read(buffer, sizeof buffer, error);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes->append(buffer, static_cast<size_t>(got));
  }
}

using TExport = void (*)();

}  // namespace

int ProgramMain(const std::vector<Text>& args) {
  if (args.empty() || args.size() > 2) {
    return Fail("usage: orvohost LIBRARY [SCRIPT]");
  }
  UseBinaryStdio();
  std::string error;
  LibraryHandle library = LoadLibraryFile(args[0], &error);
  if (library == nullptr) return Fail("cannot load the library: " + error);
  std::string script;
  if (!ReadScript(args, &script, &error)) {
    return Fail("cannot read the script: " + error);
  }
  int number = 0;
  for (std::string_view text : SplitLines(script)) {
    ++number;
    std::string where = "line " + std::to_string(number) + ": ";
    ScriptLine line;
    if (!ParseScriptLine(text, &line, &error)) return Fail(where + error);
    if (line.kind == ScriptLine::Kind::kSkip) continue;
    if (line.kind == ScriptLine::Kind::kDirective) {
      if (!ApplyDirective(line, &Behaviour(), &error)) {
        return Fail(where + error);
      }
      continue;
    }
    void* address = FindLibraryExport(library, line.name);
    if (address == nullptr) {
      return Fail(where + "the library exports no " + line.name);
    }
    HostCalls().clear();
    StartMacroCall(std::move(line.args));
    FunctionCast<TExport>(address)();
  }
  std::fflush(stdout);
  return 0;
}
