// File and folder services of the platform, on UTF-16 paths. Every error
// text names the user's own file and the system's reason, ready to be shown.
#ifndef ORVO_COMMON_FILES_H_
#define ORVO_COMMON_FILES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/large_memory.h"
#include "common/text.h"

/// Whether |path| names an existing file; false for a folder.
bool FileExists(const Text& path);

/// Whether |path| names an existing folder.
bool FolderExists(const Text& path);

/// Creates the one folder |path|, whose parent exists. Succeeds also when it
/// exists already; on failure fills |error|.
bool CreateFolder(const Text& path, std::string* error);

/// Creates the folder |path| with every missing folder above it. Succeeds
/// also when it exists already; on failure fills |error|.
bool CreateFolders(const Text& path, std::string* error);

/// The full path of the running executable.
Text ExecutablePath();

/// "File |path| could not be read: |reason|", or "... written: ...".
std::string CannotReadText(const Text& path, const std::string& reason);
std::string CannotWriteText(const Text& path, const std::string& reason);

/// The reason given when memory runs out.
extern const char kOutOfMemory[];
/// The reason given for reading a pipe, a socket or a device.
extern const char kNotAFile[];

/// Reads a file in pieces. Only a file on disk is read: a pipe, a socket or
/// a device is refused at Open, which never waits for a writer.
class FileReader {
 public:
  FileReader();
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool Open(const Text& path, std::string* error);
  /// The size of the open file in bytes, as it stood when it was opened.
  uint64_t Size() const { return size_; }
  /// The path it was opened with.
  const Text& path() const { return path_; }
  /// Reads up to |capacity| bytes; returns how many (0 at the end), or -1
  /// with |error| set.
  int64_t Read(void* buffer, size_t capacity, std::string* error);
  /// Reads |capacity| bytes, or fewer only at the end of the file; returns
  /// how many, or -1 with |error| set.
  int64_t ReadFully(void* buffer, size_t capacity, std::string* error);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  Text path_;
  uint64_t size_ = 0;
};

/// Reads what is left of the file open in |reader| into |*bytes|, |*size|
/// bytes long. On failure, running out of memory included, returns false
/// with |error| telling the user which file and why.
bool ReadRest(FileReader* reader, MallocBytes* bytes, size_t* size, std::string* error);

/// Whether a save waits until the new content is on the disk before it
/// takes the old file's place.
enum class Durability {
  /// For files derived from an input that stays untouched.
  kNoFlush,
  /// For a file that holds the user's own data: a crash just after the save
  /// leaves the old or the new content, never an empty file.
  kFlush,
};

/// Writes a file so that an existing one is never left half-written: the
/// bytes go to a temporary file in the same folder, which Commit swaps in
/// for the target. A symbolic link keeps pointing to the replaced file, and
/// the old file's permissions, owner and group are kept.
///
/// Where a swap would lose the file's identity (a second hard link, an owner
/// that cannot be given to a new file) the new content is written to the
/// temporary file first and then copied over the old file in place. Where
/// the folder refuses a new file for lack of permission, the old file is
/// written in place at once, as a plain write would. A device is always
/// written in place. Destroying an uncommitted writer removes the temporary
/// file and leaves the target alone.
class ReplacingFileWriter {
 public:
  ReplacingFileWriter();
  ~ReplacingFileWriter();
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

  bool Open(const Text& path, Durability durability, std::string* error);
  bool Write(const void* data, size_t size, std::string* error);
  bool Commit(std::string* error);

 private:
  void Abandon();
  struct Handle;
  std::unique_ptr<Handle> handle_;
  Text path_;       // as the caller named it, for messages
  Text target_;     // the file to be replaced, links resolved
  Text temporary_;  // where the new content is written first; empty when
                    // it goes straight to the target
  Durability durability_ = Durability::kFlush;
  bool copy_in_place_ = false;  // Commit copies the temporary file over
                                // the target instead of swapping it in
};

#endif  // ORVO_COMMON_FILES_H_
