#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "common/files.h"

namespace {

std::string NativePath(const Text& path) { return TextToUtf8(path); }

bool Fail(const char* call, const Text& path, std::string* error) {
  *error = std::string(call) + "(" + TextToUtf8(path) + "): " + std::strerror(errno);
  return false;
}

Text ParentOf(const Text& path) {
  size_t slash = path.find_last_of(u'/');
  if (slash == Text::npos) return Text();
  if (slash == 0) return Text(u"/");
  return path.substr(0, slash);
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

bool CreateFolders(const Text& path, std::string* error) {
  Text folder = path;
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  if (folder.empty() || FolderExists(folder)) return true;
  Text parent = ParentOf(folder);
  if (!parent.empty() && parent != folder && !CreateFolders(parent, error)) {
    return false;
  }
  if (mkdir(NativePath(folder).c_str(), 0777) == 0) return true;
  if (errno == EEXIST && FolderExists(folder)) return true;
  return Fail("mkdir", folder, error);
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
  handle_->fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (handle_->fd < 0) return Fail("open", path, error);
  struct stat info;
  if (fstat(handle_->fd, &info) != 0) return Fail("fstat", path, error);
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return Fail("open", path, error);
  }
  size_ = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
  return true;
}

int64_t FileReader::Read(void* buffer, size_t capacity, std::string* error) {
  for (;;) {
    ssize_t got = read(handle_->fd, buffer, capacity);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    Fail("read", path_, error);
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
  if (handle_->fd < 0) return;
  close(handle_->fd);
  handle_->fd = -1;
  if (!temporary_.empty()) unlink(NativePath(temporary_).c_str());
}

bool ReplacingFileWriter::Open(const Text& path, std::string* error) {
  target_ = path;
  // Replace what a symbolic link points to, not the link itself.
  struct stat link_info;
  if (lstat(NativePath(path).c_str(), &link_info) == 0 && S_ISLNK(link_info.st_mode)) {
    char* resolved = realpath(NativePath(path).c_str(), nullptr);
    if (resolved != nullptr) {
      target_ = Utf8ToText(resolved);
      free(resolved);
    }
  }
  Text folder = ParentOf(target_);
  Text name =
      target_.substr(folder.empty() ? 0 : folder.size() + (folder == u"/" ? 0 : 1));
  struct stat old_info;
  bool replacing = stat(NativePath(target_).c_str(), &old_info) == 0;
  if (replacing && S_ISDIR(old_info.st_mode)) {
    errno = EISDIR;
    return Fail("open", path, error);
  }
  // A file the user may not write is not replaced behind its back.
  if (replacing && access(NativePath(target_).c_str(), W_OK) != 0) {
    return Fail("open", path, error);
  }
  // A device or a pipe is written as it is: replacing it by a regular file
  // would destroy it.
  if (replacing && !S_ISREG(old_info.st_mode)) {
    temporary_.clear();
    handle_->fd = open(NativePath(target_).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (handle_->fd < 0) return Fail("open", path, error);
    return true;
  }
  for (int attempt = 0;; ++attempt) {
    Text temporary_name =
        u"." + name + u".tmp" + IntToText(getpid()) + u"-" + IntToText(attempt);
    temporary_ = folder.empty()
                     ? temporary_name
                     : (folder == u"/" ? folder : folder + u"/") + temporary_name;
    handle_->fd = open(NativePath(temporary_).c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle_->fd >= 0) break;
    if (errno != EEXIST || attempt > 100) return Fail("open", temporary_, error);
  }
  if (replacing && fchmod(handle_->fd, old_info.st_mode & 07777) != 0) {
    Fail("fchmod", temporary_, error);
    Abandon();
    return false;
  }
  return true;
}

bool ReplacingFileWriter::Write(const void* data, size_t size, std::string* error) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = write(handle_->fd, p, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("write", target_, error);
      Abandon();
      return false;
    }
    p += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool ReplacingFileWriter::Commit(std::string* error) {
  if (handle_->fd < 0) {
    *error = "write(" + TextToUtf8(target_) + "): not open";
    return false;
  }
  // No fsync: the rename swaps in a complete file, and a run writes
  // thousands of files, each of which would wait for the disk.
  int fd = handle_->fd;
  handle_->fd = -1;
  if (close(fd) != 0) {
    Fail("close", target_, error);
    if (!temporary_.empty()) unlink(NativePath(temporary_).c_str());
    return false;
  }
  if (temporary_.empty()) return true;  // written in place
  if (rename(NativePath(temporary_).c_str(), NativePath(target_).c_str()) != 0) {
    Fail("rename", target_, error);
    unlink(NativePath(temporary_).c_str());
    return false;
  }
  return true;
}
