// A copy of the built Figwrap in a fresh folder, for the process tests: the
// settings file goes beside the copy, and the input files beside it too.
#ifndef ORVO_FIGWRAP_TEST_FOLDER_H_
#define ORVO_FIGWRAP_TEST_FOLDER_H_

#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/testing.h"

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

class FigwrapFolder : public ProgramFolder {
 public:
  FigwrapFolder() : ProgramFolder("Figwrap") {}

  ProcessResult RunOn(const std::string& input, std::string* output,
                      const std::string& name = "PART.XML") const {
    return ProgramFolder::RunOn(input, output, name);
  }
};

#endif  // ORVO_FIGWRAP_TEST_FOLDER_H_
