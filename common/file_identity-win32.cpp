#include "common/file_identity.h"
#include "common/windows_api.h"

bool GetFileIdentity(const Text& path, FileIdentity* identity) {
  // No access rights are asked for, so that a file that others hold open,
  // even for writing, can still be examined.
  HANDLE file = CreateFileW(WidePath(path), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!ok || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  identity->volume = info.dwVolumeSerialNumber;
  identity->file =
      (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}
