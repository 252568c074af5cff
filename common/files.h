// File and folder services of the platform, on UTF-16 paths.
#ifndef ORVO_COMMON_FILES_H_
#define ORVO_COMMON_FILES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/text.h"

/// Whether |path| names an existing file; false for a folder.
bool FileExists(const Text& path);

/// Whether |path| names an existing folder.
bool FolderExists(const Text& path);

/// Creates the folder |path| with every missing folder above it. Succeeds
/// also when it exists already; on failure fills |error|.
bool CreateFolders(const Text& path, std::string* error);

/// The full path of the running executable.
Text ExecutablePath();

/// Reads a file in pieces.
class FileReader {
 public:
  FileReader();
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool Open(const Text& path, std::string* error);
  /// The size of the open file in bytes, as it stood when it was opened.
  uint64_t Size() const { return size_; }
  /// Reads up to |capacity| bytes; returns how many (0 at the end), or -1
  /// with |error| set.
  int64_t Read(void* buffer, size_t capacity, std::string* error);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  Text path_;
  uint64_t size_ = 0;
};

/// Writes a file so that an existing one is never left half-written: the
/// bytes go to a temporary file in the same folder, which Commit swaps in
/// for the target. A symbolic link keeps pointing to the replaced file, and
/// the old file's permissions are kept. Destroying an uncommitted writer
/// removes the temporary file and leaves the target alone.
class ReplacingFileWriter {
 public:
  ReplacingFileWriter();
  ~ReplacingFileWriter();
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

  bool Open(const Text& path, std::string* error);
  bool Write(const void* data, size_t size, std::string* error);
  bool Commit(std::string* error);

 private:
  void Abandon();
  struct Handle;
  std::unique_ptr<Handle> handle_;
  Text target_;     // the file to be replaced, links resolved
  Text temporary_;  // where the new content is written first
};

#endif  // ORVO_COMMON_FILES_H_
