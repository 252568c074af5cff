/*
 * Reports an error the program does not handle, then ends the process with code 1.
 */
#include "common/message_box.h"

#include <cstdlib>

void ExitWithRuntimeError(const std::string& message) {
  ShowMessage(Utf8ToText(message));
  std::exit(1);
}
