#include <string>

#include "common/message_box.h"
#include "common/number.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "progsep/file_identity.h"
#include "progsep/messages.h"
#include "progsep/program_file_names.h"
#include "progsep/progsep.h"

namespace {

// The names given in this run, so that no program replaces another.
ProgramFileNames GivenNames;
// Whether a program has been given the input's own name; only the first.
bool InputNameGiven = false;

bool IsNumberLine(TextView line) {
  return !line.empty() && (line[0] == u'P' || line[0] == u'p');
}

// The name of the program file that OutputLines is written as.
Text NextProgramFileName() {
  if (!InputNameGiven) {
    InputNameGiven = true;
    return GivenNames.Claim(FileNameOf(InputPath));
  }
  NumberText = ProgramNumberText(ProgramNumber, PrgNumberLen);
  return GivenNames.Claim(Text(u"P") + NumberText);
}

// Whether |path| names the input file itself, under whatever spelling.
bool IsInputFile(const Text& path) {
  // The target first: it is usually missing, which settles it at once.
  FileIdentity target;
  FileIdentity input;
  return GetFileIdentity(path, &target) && GetFileIdentity(InputPath, &input) &&
         target == input;
}

// Writes OutputLines as the next program file. A file whose path is the
// input's own is not written: the input stays as it was, which holds that
// program anyway, and the user is told.
void WriteProgramFile(ProgramFileSaver save) {
  const Text path = JoinPath(OutputFolder, NextProgramFileName());
  if (IsInputFile(path)) {
    ShowMessage(Text(kInputNotReplaced) + path);
    return;
  }
  std::string error;
  if (!save(path, OutputLines, &error)) ExitWithRuntimeError(error);
  ++FileCount;
}

void StartProgram() {
  OutputLines.Clear();
  OutputLines.Append(u"");
}

}  // namespace

void Split(ProgramFileSaver save) {
  GivenNames = ProgramFileNames();
  InputNameGiven = false;
  const size_t count = Lines.Count();
  for (LineIndex = 0; LineIndex < count; ++LineIndex) {
    const TextView line = Lines.Get(LineIndex);
    if (TrimView(line).empty()) continue;
    OutputLines.AppendStored(line);  // Lines outlives every program
    if (IsNumberLine(line)) {
      const size_t length = PrgNumberLen < 1 ? 0 : static_cast<size_t>(PrgNumberLen);
      NumberText.assign(line.substr(1, length));
      int32_t number = 0;
      ProgramNumber = ParseInt32(NumberText, &number) ? number : FileCount;
    }
    if (Contains(line, u"M30")) {
      // Its empty first line, the end line and at least one line before it.
      if (OutputLines.Count() > 2) WriteProgramFile(save);
      StartProgram();
    }
  }
}
