#include <string>

#include "common/file_identity.h"
#include "common/message_box.h"
#include "common/number.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "progsep/messages.h"
#include "progsep/program_file_names.h"
#include "progsep/progsep.h"

LineList Lines;
LineList OutputLines;
size_t LineIndex = 0;
int32_t FileCount = 0;
int32_t ProgramNumber = 1;
int32_t PrgNumberLen = 6;
Text NumberText;
Text OutputFolder;
Text InputPath;

namespace {

// The names given in this run, so that no program replaces another.
ProgramFileNames given_names;
// Whether a program has been given the input's own name; only the first.
bool input_name_given = false;

bool IsNumberLine(TextView line) {
  return !line.empty() && (line[0] == u'P' || line[0] == u'p');
}

// The name of the program file that OutputLines is written as.
Text NextProgramFileName() {
  if (!input_name_given) {
    input_name_given = true;
    return given_names.Claim(FileNameOf(InputPath));
  }
  return given_names.Claim(Text(u"P") + ProgramNumberText(ProgramNumber, PrgNumberLen));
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
bool WriteProgramFile(ProgramFileSaver save, std::string* error) {
  const Text path = JoinPath(OutputFolder, NextProgramFileName());
  if (IsInputFile(path)) {
    ShowMessage(Text(kInputNotReplaced) + path);
    return true;
  }
  if (!save(path, OutputLines, error)) return false;
  ++FileCount;
  return true;
}

void StartProgram() {
  OutputLines.Clear();
  OutputLines.Append(u"");
}

}  // namespace

bool SaveProgramFile(const Text& path, const LineList& lines, std::string* error) {
  return SaveTextFile(path, lines, error, Durability::kNoFlush);
}

void StartSplit(const Text& input_path, const Text& output_folder,
                int32_t prg_number_len) {
  InputPath = input_path;
  OutputFolder = output_folder;
  PrgNumberLen = prg_number_len;
  StartProgram();
  LineIndex = 0;
  FileCount = 0;
  ProgramNumber = 1;
  NumberText.clear();
  given_names = ProgramFileNames();
  input_name_given = false;
}

bool Split(ProgramFileSaver save, std::string* error) {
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
      if (OutputLines.Count() > 2 && !WriteProgramFile(save, error)) return false;
      StartProgram();
    }
  }
  return true;
}
