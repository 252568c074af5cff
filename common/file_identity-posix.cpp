/*
 * Identifies a file by the device and inode that stat reports, links followed; folders and other
 * non-regular files give false.
 */
#include <sys/stat.h>

#include <string>

#include "common/file_identity.h"

bool GetFileIdentity(const Text& path, FileIdentity* identity) {
  struct stat info;
  if (stat(TextToUtf8(path).c_str(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) return false;
  identity->volume = static_cast<uint64_t>(info.st_dev);
  identity->file = static_cast<uint64_t>(info.st_ino);
  return true;
}
