// The one way in to <windows.h>, with its settings.
#ifndef ORVO_COMMON_WINDOWS_API_H_
#define ORVO_COMMON_WINDOWS_API_H_

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
#include <windows.h>

#include <string>

#include "common/text.h"

/// Views a UTF-16 text as the platform's wide string, which has the same code
/// units on Windows.
inline const wchar_t* WidePath(const Text& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

/// The system's text for error |code|, without its trailing line end.
std::string SystemErrorText(unsigned long code);

/// The full path of the file of |module| (the executable for null); empty
/// when the system cannot tell.
Text ModuleFileName(HMODULE module);

#endif  // ORVO_COMMON_WINDOWS_API_H_
