// A copy of the built Figwrap in a fresh folder, for the process tests: the
// settings file goes beside the copy, and the input files beside it too.
#ifndef ORVO_FIGWRAP_TEST_FOLDER_H_
#define ORVO_FIGWRAP_TEST_FOLDER_H_

#include <string>
#include <vector>

#include "common/testing.h"

/// The lines with CR LF after every one, as Figwrap writes them.
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

/// How often the wrapper's message appears in |err|.
inline int CountMessages(const std::string& err) {
  const std::string message = "something goes wrong";
  int count = 0;
  for (size_t at = err.find(message); at != std::string::npos;
       at = err.find(message, at + message.size())) {
    ++count;
  }
  return count;
}

class FigwrapFolder {
 public:
  FigwrapFolder() {
    const std::string built = BuiltProgram("Figwrap");
    program_ = dir_.Child(built.substr(built.find_last_of("/\\") + 1));
    CopyFile(built, program_);
  }

  /// |name| inside the folder.
  std::string Path(const std::string& name) const { return dir_.Child(name); }

  /// Writes the program's settings file.
  void WriteSettings(const std::string& content) {
    WriteBytes(Path("Figwrap.ini"), content);
  }

  ProcessResult Run(const std::vector<std::string>& args) const {
    return RunProcess(program_, args);
  }

  /// Writes |input| to |name|, runs the program on it and returns the
  /// process's result; |output| receives the bytes of |name| afterwards.
  ProcessResult RunOn(const std::string& input, std::string* output,
                      const std::string& name = "PART.XML") {
    WriteBytes(Path(name), input);
    ProcessResult result = Run({Path(name)});
    *output = ReadBytes(Path(name));
    return result;
  }

 private:
  ScopedTempDir dir_;
  std::string program_;
};

#endif  // ORVO_FIGWRAP_TEST_FOLDER_H_
