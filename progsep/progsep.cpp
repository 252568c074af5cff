#include "progsep/progsep.h"

#include <string>
#include <vector>

#include "common/files.h"
#include "common/message_box.h"
#include "common/program_main.h"
#include "common/settings_file.h"
#include "common/text_file.h"
#include "progsep/messages.h"
#include "progsep/output_folder.h"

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

constexpr TextView kSection = u"Common";
constexpr TextView kMachineDirKey = u"machinedir";
constexpr TextView kPrgNumberLenKey = u"PrgNumberLen";

// Reads the settings, and writes their defaults when there is no settings
// file yet; a file that exists is never written, even when it lacks a key.
void ReadSettings() {
  SettingsFile settings = SettingsFile::ForExecutable();
  OutputFolder = settings.ReadString(kSection, kMachineDirKey, DefaultMachineDir());
  PrgNumberLen = settings.ReadInteger(kSection, kPrgNumberLenKey, PrgNumberLen);
  if (settings.Exists()) return;
  std::string error;
  if (!settings.WriteString(kSection, kMachineDirKey, OutputFolder, &error) ||
      !settings.WriteInteger(kSection, kPrgNumberLenKey, PrgNumberLen, &error)) {
    ExitWithRuntimeError(error);
  }
}

}  // namespace

int ProgramMain(const std::vector<Text>& args) {
  if (args.empty() || !FileExists(args[0])) {
    ShowMessage(Text(kFileNotFound) + (args.empty() ? Text() : args[0]));
    return 0;
  }
  InputPath = args[0];
  OutputLines.Append(u"");
  std::string error;
  if (!LoadTextFile(InputPath, &Lines, &error)) ExitWithRuntimeError(error);

  FileCount = 0;
  PrgNumberLen = 6;
  ProgramNumber = 1;
  ReadSettings();

  OutputFolder = OutputFolderPath(OutputFolder, InputPath);
  if (CreateFolders(OutputFolder, &error)) {
    Split();
  } else {
    ShowMessage(Text(kCannotMakeFolder) + OutputFolder);
  }
  ShowMessage(IntToText(FileCount) + Text(kFilesWritten));
  return 0;
}
