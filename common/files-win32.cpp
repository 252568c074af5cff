#include <vector>

#include "common/files.h"
#include "common/windows_api.h"

namespace {

bool Fail(const char* call, const Text& path, std::string* error) {
  DWORD code = GetLastError();
  *error = std::string(call) + "(" + TextToUtf8(path) + "): " + SystemErrorText(code);
  return false;
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The folder part of |path|, without its trailing separator; empty when the
// path has none or is a root.
Text ParentOf(const Text& path) {
  size_t end = path.size();
  while (end > 0 && !IsSeparator(path[end - 1])) --end;
  if (end == 0) return Text();
  Text parent = path.substr(0, end - 1);
  if (parent.empty() || (parent.size() == 2 && parent[1] == u':')) return Text();
  return parent;
}

// Folder operations that fail for a moment while a scanner holds the file.
bool IsPassing(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED ||
         code == ERROR_LOCK_VIOLATION || code == ERROR_UNABLE_TO_REMOVE_REPLACED ||
         code == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

}  // namespace

bool FileExists(const Text& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(WidePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const Text& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(WidePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolders(const Text& path, std::string* error) {
  Text folder = path;
  while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  if (folder.empty() || FolderExists(folder)) return true;
  Text parent = ParentOf(folder);
  if (!parent.empty() && parent != folder && !CreateFolders(parent, error)) {
    return false;
  }
  if (CreateDirectoryW(WidePath(folder), nullptr)) return true;
  if (GetLastError() == ERROR_ALREADY_EXISTS && FolderExists(folder)) return true;
  return Fail("CreateDirectoryW", folder, error);
}

Text ExecutablePath() { return ModuleFileName(nullptr); }

// ------------------------------------------------------------- FileReader

struct FileReader::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

FileReader::FileReader() : handle_(new Handle) {}

FileReader::~FileReader() {
  if (handle_->file != INVALID_HANDLE_VALUE) CloseHandle(handle_->file);
}

bool FileReader::Open(const Text& path, std::string* error) {
  path_ = path;
  handle_->file = CreateFileW(WidePath(path), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle_->file == INVALID_HANDLE_VALUE) return Fail("CreateFileW", path, error);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle_->file, &size)) return Fail("GetFileSizeEx", path, error);
  size_ = static_cast<uint64_t>(size.QuadPart);
  return true;
}

int64_t FileReader::Read(void* buffer, size_t capacity, std::string* error) {
  DWORD wanted = capacity > (1u << 30) ? (1u << 30) : static_cast<DWORD>(capacity);
  DWORD got = 0;
  if (!ReadFile(handle_->file, buffer, wanted, &got, nullptr)) {
    Fail("ReadFile", path_, error);
    return -1;
  }
  return got;
}

// ---------------------------------------------------- ReplacingFileWriter

struct ReplacingFileWriter::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

ReplacingFileWriter::ReplacingFileWriter() : handle_(new Handle) {}

ReplacingFileWriter::~ReplacingFileWriter() { Abandon(); }

void ReplacingFileWriter::Abandon() {
  if (handle_->file == INVALID_HANDLE_VALUE) return;
  CloseHandle(handle_->file);
  handle_->file = INVALID_HANDLE_VALUE;
  DeleteFileW(WidePath(temporary_));
}

namespace {

// |path| made absolute against the current folder; |path| itself when the
// system cannot tell.
Text FullPath(const Text& path) {
  DWORD length = GetFullPathNameW(WidePath(path), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::vector<wchar_t> buffer(length);
  length = GetFullPathNameW(WidePath(path), length, buffer.data(), nullptr);
  if (length == 0 || length >= buffer.size()) return path;
  return Text(reinterpret_cast<const char16_t*>(buffer.data()), length);
}

// Where a symbolic link leads, so that the link stays and its target is
// replaced; the path itself for anything else.
Text ResolveLink(const Text& path) {
  DWORD attributes = GetFileAttributesW(WidePath(path));
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  HANDLE file = CreateFileW(WidePath(path), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::vector<wchar_t> buffer(1024);
  DWORD length = GetFinalPathNameByHandleW(file, buffer.data(),
                                           static_cast<DWORD>(buffer.size()), 0);
  if (length >= buffer.size()) {
    buffer.resize(length + 1);
    length = GetFinalPathNameByHandleW(file, buffer.data(),
                                       static_cast<DWORD>(buffer.size()), 0);
  }
  CloseHandle(file);
  if (length == 0 || length >= buffer.size()) return path;
  return Text(reinterpret_cast<const char16_t*>(buffer.data()), length);
}

}  // namespace

bool ReplacingFileWriter::Open(const Text& path, std::string* error) {
  // ReplaceFileW wants the folder of the file: a bare name has none.
  target_ = ResolveLink(FullPath(path));
  if (FolderExists(target_)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return Fail("CreateFileW", path, error);
  }
  Text folder = ParentOf(target_);
  size_t name_start = target_.size();
  while (name_start > 0 && !IsSeparator(target_[name_start - 1]) &&
         target_[name_start - 1] != u':') {
    --name_start;
  }
  Text prefix = target_.substr(0, name_start);
  Text name = target_.substr(name_start);
  for (int attempt = 0;; ++attempt) {
    temporary_ = prefix + u"~" + name + u"." + IntToText(GetCurrentProcessId()) + u"-" +
                 IntToText(attempt) + u".tmp";
    handle_->file = CreateFileW(WidePath(temporary_), GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_->file != INVALID_HANDLE_VALUE) return true;
    if (GetLastError() != ERROR_FILE_EXISTS || attempt > 100) {
      return Fail("CreateFileW", temporary_, error);
    }
  }
}

bool ReplacingFileWriter::Write(const void* data, size_t size, std::string* error) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle_->file, p, piece, &written, nullptr)) {
      Fail("WriteFile", target_, error);
      Abandon();
      return false;
    }
    p += written;
    size -= written;
  }
  return true;
}

bool ReplacingFileWriter::Commit(std::string* error) {
  if (handle_->file == INVALID_HANDLE_VALUE) {
    *error = "WriteFile(" + TextToUtf8(target_) + "): not open";
    return false;
  }
  CloseHandle(handle_->file);
  handle_->file = INVALID_HANDLE_VALUE;
  // Virus scanners and indexers hold files for a moment: keep trying for
  // about two seconds before the replace counts as failed.
  for (int attempt = 0;; ++attempt) {
    BOOL done;
    const char* call;
    if (FileExists(target_)) {
      call = "ReplaceFileW";
      done = ReplaceFileW(WidePath(target_), WidePath(temporary_), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    } else {
      call = "MoveFileExW";
      done = MoveFileExW(WidePath(temporary_), WidePath(target_),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    if (done) return true;
    DWORD code = GetLastError();
    if (!IsPassing(code) || attempt >= 40) {
      SetLastError(code);
      Fail(call, target_, error);
      DeleteFileW(WidePath(temporary_));
      return false;
    }
    Sleep(50);
  }
}
