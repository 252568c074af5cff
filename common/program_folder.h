// A copy of a built program in a fresh folder, for the process tests of the
// programs: the settings file goes beside the copy, as the program reads
// it there, and the input files beside it too.
#ifndef ORVO_COMMON_PROGRAM_FOLDER_H_
#define ORVO_COMMON_PROGRAM_FOLDER_H_

#include <string>
#include <vector>

#include "common/testing.h"

class ProgramFolder {
 public:
  /// Copies the built program |name|, e.g. "Progsep".
  explicit ProgramFolder(const std::string& name) : name_(name) {
    const std::string built = BuiltProgram(name);
    program_ = dir_.Child(built.substr(built.find_last_of("/\\") + 1));
    CopyFile(built, program_);
  }

  const std::string& path() const { return dir_.path(); }
  /// |name| inside the folder.
  std::string Path(const std::string& name) const { return dir_.Child(name); }

  /// Writes the program's settings file, NAME.ini beside the copy.
  void WriteSettings(const std::string& content) const {
    WriteBytes(SettingsPath(), content);
  }
  std::string SettingsPath() const { return Path(name_ + ".ini"); }

  ProcessResult Run(const std::vector<std::string>& args) const {
    return RunProcess(program_, args);
  }

  /// Writes |input| to |name|, runs the program on it and returns the
  /// process's result; |output| receives the bytes of |name| afterwards.
  ProcessResult RunOn(const std::string& input, std::string* output,
                      const std::string& name) const {
    WriteBytes(Path(name), input);
    ProcessResult result = Run({Path(name)});
    *output = ReadBytes(Path(name));
    return result;
  }

 private:
  std::string name_;
  ScopedTempDir dir_;
  std::string program_;
};

#endif  // ORVO_COMMON_PROGRAM_FOLDER_H_
