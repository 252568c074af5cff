#include <gtest/gtest.h>

#include "common/file_faults.h"
#include "common/testing.h"
#include "common/windows_api.h"

namespace {

HANDLE OpenShared(const std::string& path, DWORD share) {
  Text wide = T(path);
  HANDLE file = CreateFileW(WidePath(wide), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "CreateFileW(" << path << "): " << GetLastError();
  }
  return file;
}

}  // namespace

// An open handle that shares nothing keeps every other process out; one
// that shares reading only keeps the file from being replaced or deleted.

struct UnreadableFile::Hold {
  HANDLE file = INVALID_HANDLE_VALUE;
};

UnreadableFile::UnreadableFile(const std::string& path, const std::string& bytes)
    : hold_(new Hold), path_(path) {
  WriteBytes(path, bytes);
  hold_->file = OpenShared(path, 0);
}

UnreadableFile::~UnreadableFile() {
  if (hold_->file != INVALID_HANDLE_VALUE) CloseHandle(hold_->file);
}

struct ReplaceBlocker::Hold {
  HANDLE file = INVALID_HANDLE_VALUE;
};

ReplaceBlocker::ReplaceBlocker(const std::string& path) : hold_(new Hold) {
  hold_->file = OpenShared(path, FILE_SHARE_READ);
}

ReplaceBlocker::~ReplaceBlocker() {
  if (hold_->file != INVALID_HANDLE_VALUE) CloseHandle(hold_->file);
}
