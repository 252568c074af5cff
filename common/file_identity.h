// Telling whether two paths name one file, through links and differences
// in spelling or case.
#ifndef ORVO_COMMON_FILE_IDENTITY_H_
#define ORVO_COMMON_FILE_IDENTITY_H_

#include <cstdint>

#include "common/text.h"

/// What sets one file apart from every other on the machine.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t file = 0;
  bool operator==(const FileIdentity& other) const {
    return volume == other.volume && file == other.file;
  }
};

/// Fills |identity| for the existing file (not folder) that |path| names,
/// links followed. Returns false when there is no such file or it cannot be
/// examined.
bool GetFileIdentity(const Text& path, FileIdentity* identity);

#endif  // ORVO_COMMON_FILE_IDENTITY_H_
