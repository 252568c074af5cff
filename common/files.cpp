/*
 * Builds error texts that name a file, creates a chain of folders, and reads an open FileReader up
 * to its end. ReadFully and ReadRest both call Read again and again until it returns 0 or fails.
 * ReadFully fills a caller's buffer of fixed size, while ReadRest fills a malloc'ed buffer that it
 * grows with realloc.
 */
#include "common/files.h"

#include <algorithm>
#include <new>

#include "common/large_memory.h"
#include "common/paths.h"

const char kOutOfMemory[] = "Out of memory";
const char kNotAFile[] = "Not a file but a pipe, socket or device";

std::string CannotReadText(const Text& path, const std::string& reason) {
  return "File " + TextToUtf8(path) + " could not be read: " + reason;
}

std::string CannotWriteText(const Text& path, const std::string& reason) {
  return "File " + TextToUtf8(path) + " could not be written: " + reason;
}

bool CreateFolders(const Text& path, std::string* error) {
  Text folder = path;
  while (folder.size() > 1 && IsPathSeparator(folder.back())) folder.pop_back();
  if (folder.empty() || FolderExists(folder)) return true;
  Text parent = ParentFolderOf(folder);
  // Recursion stops at a parent that is empty, already exists, or equals the folder itself, as at
  // a root.
  if (!parent.empty() && parent != folder && !CreateFolders(parent, error)) {
    return false;
  }
  return CreateFolder(folder, error);
}

int64_t FileReader::ReadFully(void* buffer, size_t capacity, std::string* error) {
  size_t filled = 0;
  while (filled < capacity) {
    const int64_t got =
        Read(static_cast<char*>(buffer) + filled, capacity - filled, error);
    if (got < 0) return -1;
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  return static_cast<int64_t>(filled);
}

bool ReadRest(FileReader* reader, MallocBytes* bytes, size_t* size, std::string* error) {
  bytes->reset();
  *size = 0;
  // One byte more than the file's size, so that its end shows without a
  // second piece of memory; a file that grows meanwhile gets more.
  size_t capacity =
      static_cast<size_t>(std::min<uint64_t>(reader->Size(), SIZE_MAX / 2)) + 1;
  size_t used = 0;
  for (;;) {
    // The first pass, with |bytes| still empty, only allocates |capacity|; a full buffer grows by
    // half, e.g. a 10-byte file gets 11 bytes, which become 16 if it grew meanwhile.
    if (used == capacity || !*bytes) {
      if (*bytes) capacity += capacity / 2;
      void* grown = std::realloc(bytes->get(), capacity);
      if (grown == nullptr) {
        bytes->reset();
        *error = CannotReadText(reader->path(), kOutOfMemory);
        return false;
      }
      // realloc has already freed or reused the old block, so it is released rather than freed a
      // second time by reset.
      bytes->release();
      bytes->reset(static_cast<char*>(grown));
      AdviseLargeMemory(grown, capacity);
    }
    const int64_t got = reader->Read(bytes->get() + used, capacity - used, error);
    if (got < 0) {
      bytes->reset();
      return false;
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  *size = used;
  return true;
}
