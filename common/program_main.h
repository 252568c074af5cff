// The start of every program: the platform's entry point converts the
// command line to UTF-16 and calls the program's own ProgramMain.
#ifndef ORVO_COMMON_PROGRAM_MAIN_H_
#define ORVO_COMMON_PROGRAM_MAIN_H_

#include <vector>

#include "common/text.h"

/// Defined by each program. |args| holds the command-line arguments after
/// the program's own name. Returns the exit code.
int ProgramMain(const std::vector<Text>& args);

/// Calls ProgramMain; an error it does not handle itself (memory that
/// cannot be had) ends the program as the run time does: its message and
/// exit code 1.
int RunProgramMain(const std::vector<Text>& args);

#endif  // ORVO_COMMON_PROGRAM_MAIN_H_
