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

namespace {

constexpr TextView kSection = u"Common";
constexpr TextView kMachineDirKey = u"machinedir";
constexpr TextView kPrgNumberLenKey = u"PrgNumberLen";
constexpr int32_t kDefaultPrgNumberLen = 6;

struct Settings {
  Text machine_dir;
  int32_t prg_number_len = kDefaultPrgNumberLen;
};

// Reads the settings, and writes their defaults when there is no settings
// file yet; a file that exists is never written, even when it lacks a key.
// Returns false with the reason in |error| when the settings file exists
// but cannot be read, or the defaults cannot be written.
bool ReadSettings(Settings* out, std::string* error) {
  SettingsFile settings = SettingsFile::ForExecutable();
  if (!settings.CanBeRead(error)) return false;
  out->machine_dir = settings.ReadString(kSection, kMachineDirKey, DefaultMachineDir());
  out->prg_number_len =
      settings.ReadInteger(kSection, kPrgNumberLenKey, kDefaultPrgNumberLen);
  if (settings.Exists()) return true;
  return settings.WriteString(kSection, kMachineDirKey, out->machine_dir, error) &&
         settings.WriteInteger(kSection, kPrgNumberLenKey, out->prg_number_len, error);
}

}  // namespace

int ProgramMain(const std::vector<Text>& args) {
  if (args.empty() || !FileExists(args[0])) {
    ShowMessage(Text(kFileNotFound) + (args.empty() ? Text() : args[0]));
    return 0;
  }
  const Text& input_path = args[0];
  std::string error;
  if (!LoadTextFile(input_path, &Lines, &error)) ExitWithRuntimeError(error);
  Settings settings;
  if (!ReadSettings(&settings, &error)) ExitWithRuntimeError(error);

  StartSplit(input_path, OutputFolderPath(settings.machine_dir, input_path),
             settings.prg_number_len);
  if (!CreateFolders(OutputFolder, &error)) {
    ShowMessage(Text(kCannotMakeFolder) + OutputFolder);
  } else if (!Split(SaveProgramFile, &error)) {
    ExitWithRuntimeError(error);
  }
  ShowMessage(IntToText(FileCount) + Text(kFilesWritten));
  return 0;
}
