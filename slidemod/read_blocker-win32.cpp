#include "common/text.h"
#include "common/windows_api.h"
#include "slidemod/read_blocker.h"

// An open handle that shares nothing makes every other open of the file
// fail with a sharing violation.
ReadBlocker::ReadBlocker(const std::string& path) : path_(path) {
  HANDLE handle = CreateFileW(WidePath(Utf8ToText(path)), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  handle_ = handle;
  blocking_ = true;
}

ReadBlocker::~ReadBlocker() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}
