#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "common/files.h"
#include "common/paths.h"

namespace {

std::string NativePath(const Text& path) { return TextToUtf8(path); }

bool FailRead(const Text& path, int code, std::string* error) {
  *error = CannotReadText(path, std::strerror(code));
  return false;
}

bool FailWrite(const Text& path, int code, std::string* error) {
  *error = CannotWriteText(path, std::strerror(code));
  return false;
}

// Where a symbolic link leads, so that the link stays and its target is
// replaced; the path itself for anything else, a dangling link included.
Text ResolveLink(const Text& path) {
  struct stat info;
  if (lstat(NativePath(path).c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = realpath(NativePath(path).c_str(), nullptr);
  if (resolved == nullptr) return path;
  Text target = Utf8ToText(resolved);
  free(resolved);
  return target;
}

// A name of fixed length for a temporary file, so that it fits wherever
// the file it stands for fits.
Text TemporaryName(int attempt) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t mix = (static_cast<uint64_t>(getpid()) << 32) ^
                 static_cast<uint64_t>(now.tv_nsec) ^
                 (static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull);
  mix ^= mix >> 29;
  mix *= 0xBF58476D1CE4E5B9ull;
  mix ^= mix >> 32;
  static const char kHex[] = "0123456789abcdef";
  Text name = u".~";
  for (int i = 0; i < 8; ++i) name += static_cast<char16_t>(kHex[(mix >> (4 * i)) & 15]);
  return name + u".tmp";
}

// Flushes the folder entry of a renamed file. A folder that cannot be
// flushed changes nothing: the file itself is complete either way.
void FlushFolderOf(const Text& path) {
  Text folder = FolderPartOf(path);
  int fd = open(folder.empty() ? "." : NativePath(folder).c_str(),
                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool WriteAll(int fd, const char* p, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, p, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

bool FileExists(const Text& path) {
  struct stat info;
  return !path.empty() && stat(NativePath(path).c_str(), &info) == 0 &&
         !S_ISDIR(info.st_mode);
}

bool FolderExists(const Text& path) {
  struct stat info;
  return !path.empty() && stat(NativePath(path).c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

bool CreateFolder(const Text& path, std::string* error) {
  if (mkdir(NativePath(path).c_str(), 0777) == 0) return true;
  int code = errno;
  if (code == EEXIST && FolderExists(path)) return true;
  *error = "Folder " + TextToUtf8(path) + " could not be made: " + std::strerror(code);
  return false;
}

Text ExecutablePath() {
  std::string buffer(PATH_MAX, '\0');
  ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0) return Text();
  buffer.resize(static_cast<size_t>(length));
  return Utf8ToText(buffer);
}

// ------------------------------------------------------------- FileReader

struct FileReader::Handle {
  int fd = -1;
};

FileReader::FileReader() : handle_(new Handle) {}

FileReader::~FileReader() {
  if (handle_->fd >= 0) close(handle_->fd);
}

bool FileReader::Open(const Text& path, std::string* error) {
  path_ = path;
  // The type first: opening a pipe would wait for a writer, and a socket
  // cannot be opened at all.
  struct stat info;
  if (stat(NativePath(path).c_str(), &info) != 0) return FailRead(path, errno, error);
  if (S_ISDIR(info.st_mode)) return FailRead(path, EISDIR, error);
  if (!S_ISREG(info.st_mode)) {
    *error = CannotReadText(path, kNotAFile);
    return false;
  }
  // Not waiting on open even if the path became a pipe meanwhile; a
  // regular file reads the same with or without O_NONBLOCK.
  handle_->fd = open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle_->fd < 0) return FailRead(path, errno, error);
  if (fstat(handle_->fd, &info) != 0) return FailRead(path, errno, error);
  if (!S_ISREG(info.st_mode)) {
    *error = CannotReadText(path, kNotAFile);
    return false;
  }
  size_ = static_cast<uint64_t>(info.st_size);
  return true;
}

int64_t FileReader::Read(void* buffer, size_t capacity, std::string* error) {
  for (;;) {
    ssize_t got = read(handle_->fd, buffer, capacity);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    FailRead(path_, errno, error);
    return -1;
  }
}

// ---------------------------------------------------- ReplacingFileWriter

struct ReplacingFileWriter::Handle {
  int fd = -1;
};

ReplacingFileWriter::ReplacingFileWriter() : handle_(new Handle) {}

ReplacingFileWriter::~ReplacingFileWriter() { Abandon(); }

void ReplacingFileWriter::Abandon() {
  if (handle_->fd >= 0) close(handle_->fd);
  handle_->fd = -1;
  if (!temporary_.empty()) unlink(NativePath(temporary_).c_str());
  temporary_.clear();
}

namespace {

// Opens a new temporary file beside |target|; fills |temporary| and returns
// the descriptor, or -1 with errno set.
int CreateTemporary(const Text& target, mode_t mode, Text* temporary) {
  Text folder = FolderPartOf(target);
  for (int attempt = 0;; ++attempt) {
    *temporary = folder + TemporaryName(attempt);
    int fd =
        open(NativePath(*temporary).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST || attempt >= 100) {
      if (fd < 0) temporary->clear();
      return fd;
    }
  }
}

}  // namespace

bool ReplacingFileWriter::Open(const Text& path, Durability durability,
                               std::string* error) {
  Abandon();
  path_ = path;
  durability_ = durability;
  copy_in_place_ = false;
  target_ = ResolveLink(path);
  struct stat old_info;
  bool replacing = stat(NativePath(target_).c_str(), &old_info) == 0;
  if (replacing && S_ISDIR(old_info.st_mode)) return FailWrite(path, EISDIR, error);
  // A file the user may not write is not replaced behind its back.
  if (replacing && access(NativePath(target_).c_str(), W_OK) != 0) {
    return FailWrite(path, errno, error);
  }
  // A device or a pipe is written as it is: replacing it by a regular file
  // would destroy it.
  if (replacing && !S_ISREG(old_info.st_mode)) {
    handle_->fd = open(NativePath(target_).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return handle_->fd >= 0 || FailWrite(path, errno, error);
  }
  // Until its owner and mode are settled, only we may read the new file.
  handle_->fd = CreateTemporary(target_, replacing ? 0600 : 0666, &temporary_);
  if (handle_->fd < 0) {
    int code = errno;
    // A folder that refuses new files may still let the file be written,
    // as a plain write would. Any other failure, a full disk above all,
    // must not cost the old content.
    if (code != EACCES && code != EPERM) return FailWrite(path, code, error);
    handle_->fd =
        open(NativePath(target_).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return handle_->fd >= 0 || FailWrite(path, errno, error);
  }
  if (!replacing) return true;
  // Every other name of the file must see the new content.
  if (old_info.st_nlink > 1) {
    copy_in_place_ = true;
    return true;
  }
  struct stat new_info;
  if (fstat(handle_->fd, &new_info) != 0) {
    int code = errno;
    Abandon();
    return FailWrite(path, code, error);
  }
  if ((new_info.st_uid != old_info.st_uid || new_info.st_gid != old_info.st_gid) &&
      fchown(handle_->fd, old_info.st_uid, old_info.st_gid) != 0) {
    // The file cannot be given to its owner: it keeps its own identity.
    copy_in_place_ = true;
    return true;
  }
  if (fchmod(handle_->fd, old_info.st_mode & 07777) != 0) {
    int code = errno;
    Abandon();
    return FailWrite(path, code, error);
  }
  return true;
}

bool ReplacingFileWriter::Write(const void* data, size_t size, std::string* error) {
  if (WriteAll(handle_->fd, static_cast<const char*>(data), size)) return true;
  int code = errno;
  Abandon();
  return FailWrite(path_, code, error);
}

namespace {

// Copies the whole of |from| over |to|, which ends where |from| ends.
bool CopyOver(int from, int to, bool flush) {
  std::vector<char> buffer(1 << 20);
  off_t offset = 0;
  for (;;) {
    ssize_t got = pread(from, buffer.data(), buffer.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    if (!WriteAll(to, buffer.data(), static_cast<size_t>(got))) return false;
    offset += got;
  }
  if (ftruncate(to, offset) != 0) return false;
  return !flush || fsync(to) == 0;
}

}  // namespace

bool ReplacingFileWriter::Commit(std::string* error) {
  if (handle_->fd < 0) return FailWrite(path_, EBADF, error);
  const bool flush = durability_ == Durability::kFlush;
  if (copy_in_place_) {
    // The new content is complete, so a full disk has shown by now; only
    // here is the old file touched.
    int out = open(NativePath(target_).c_str(), O_WRONLY | O_CLOEXEC);
    bool copied = out >= 0 && CopyOver(handle_->fd, out, flush);
    int code = errno;
    if (out >= 0 && close(out) != 0 && copied) {
      copied = false;
      code = errno;
    }
    Abandon();
    return copied || FailWrite(path_, code, error);
  }
  // A device cannot be flushed (EINVAL); what it was given is all it gets.
  if (flush && fsync(handle_->fd) != 0 && errno != EINVAL) {
    int code = errno;
    Abandon();
    return FailWrite(path_, code, error);
  }
  int fd = handle_->fd;
  handle_->fd = -1;
  if (close(fd) != 0) {
    int code = errno;
    Abandon();
    return FailWrite(path_, code, error);
  }
  if (temporary_.empty()) return true;  // written in place
  if (rename(NativePath(temporary_).c_str(), NativePath(target_).c_str()) != 0) {
    int code = errno;
    Abandon();
    return FailWrite(path_, code, error);
  }
  temporary_.clear();
  if (flush) FlushFolderOf(target_);
  return true;
}
