// The one way the tools speak to the user.
#ifndef ORVO_COMMON_MESSAGE_BOX_H_
#define ORVO_COMMON_MESSAGE_BOX_H_

#include <string_view>

#include "common/text.h"

/// Shows |text| in a modal box with one OK button and returns when the user
/// has closed it. Where no box can be shown (no desktop, or not Windows),
/// the text goes to standard error as one line instead.
void ShowMessage(TextView text);

/// Writes |text| as one line on standard error, in UTF-8.
void WriteErrorLine(TextView text);

/// Tells the user of an error the program does not handle itself and ends
/// the process with exit code 1, as the run time does for such an error.
[[noreturn]] void ExitWithRuntimeError(const std::string& message);

#endif  // ORVO_COMMON_MESSAGE_BOX_H_
