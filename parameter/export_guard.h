// The boundary between the host and the library's exported functions.
#ifndef ORVO_PARAMETER_EXPORT_GUARD_H_
#define ORVO_PARAMETER_EXPORT_GUARD_H_

#include <exception>

#include "common/message_box.h"
#include "common/text.h"

/// Runs |body| and keeps any C++ exception from reaching the host, which
/// would die of it: the exception is told in a message naming |name|.
template <typename Body>
void RunExport(const char* name, Body body) noexcept {
  try {
    body();
    return;
  } catch (const std::exception& e) {
    try {
      ShowMessage(AsciiToText(name) + u": " + Utf8ToText(e.what()));
    } catch (...) {
      // Out of memory even for the message: nothing more can be done.
    }
  } catch (...) {
    try {
      ShowMessage(AsciiToText(name) + u": unknown error");
    } catch (...) {
    }
  }
}

#endif  // ORVO_PARAMETER_EXPORT_GUARD_H_
