/*
 * Wraps each program's ProgramMain so that an escaping standard exception ends the run with a
 * message and exit code 1.
 */
#include "common/program_main.h"

#include <exception>
#include <new>

#include "common/files.h"
#include "common/message_box.h"

int RunProgramMain(const std::vector<Text>& args) {
  try {
    return ProgramMain(args);
  } catch (const std::bad_alloc&) {
    ExitWithRuntimeError(kOutOfMemory);
  } catch (const std::exception& error) {
    ExitWithRuntimeError(error.what());
  }
}
