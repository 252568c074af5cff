#include "common/program_main.h"

#include <exception>

#include "common/message_box.h"

int RunProgramMain(const std::vector<Text>& args) {
  try {
    return ProgramMain(args);
  } catch (const std::exception& error) {
    ExitWithRuntimeError(error.what());
  }
}
