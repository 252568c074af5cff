#include <vector>

#include "common/files.h"
#include "common/paths.h"
#include "common/windows_api.h"

namespace {

bool FailRead(const Text& path, DWORD code, std::string* error) {
  *error = CannotReadText(path, SystemErrorText(code));
  return false;
}

bool FailWrite(const Text& path, DWORD code, std::string* error) {
  *error = CannotWriteText(path, SystemErrorText(code));
  return false;
}

bool StartsWith(const Text& text, const char16_t* prefix) {
  return text.compare(0, std::char_traits<char16_t>::length(prefix), prefix) == 0;
}

// |path| made absolute against the current folder, "." and ".." resolved
// and "/" turned into "\"; |path| itself when the system cannot tell.
Text FullPath(const Text& path) {
  DWORD length = GetFullPathNameW(WidePath(path), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::vector<wchar_t> buffer(length);
  length = GetFullPathNameW(WidePath(path), length, buffer.data(), nullptr);
  if (length == 0 || length >= buffer.size()) return path;
  return Text(reinterpret_cast<const char16_t*>(buffer.data()), length);
}

// The form of |path| that the file functions take at any length, also past
// MAX_PATH: "\\?\C:\..." or "\\?\UNC\server\...". A device ("\\.\NUL") and
// a path already in that form stay as they are.
Text LongPath(const Text& path) {
  if (path.empty() || StartsWith(path, u"\\\\?\\") || StartsWith(path, u"\\\\.\\")) {
    return path;
  }
  Text full = FullPath(path);
  if (StartsWith(full, u"\\\\?\\") || StartsWith(full, u"\\\\.\\")) return full;
  if (StartsWith(full, u"\\\\")) return u"\\\\?\\UNC\\" + full.substr(2);
  if (full.size() >= 3 && full[1] == u':' && full[2] == u'\\') return u"\\\\?\\" + full;
  return path;
}

// Folder operations that fail for a moment while a scanner holds the file.
bool IsPassing(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED ||
         code == ERROR_LOCK_VIOLATION || code == ERROR_UNABLE_TO_REMOVE_REPLACED ||
         code == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

// Calls |attempt| until it succeeds or fails for good. Virus scanners and
// indexers hold files for a moment: keep trying for about two seconds
// before it counts as failed. Returns the last error, 0 on success.
template <typename Attempt>
DWORD Retrying(Attempt attempt) {
  for (int tries = 0;; ++tries) {
    if (attempt()) return 0;
    DWORD code = GetLastError();
    if (!IsPassing(code) || tries >= 40) return code;
    Sleep(50);
  }
}

// A name of fixed length for a temporary file, so that it fits wherever
// the file it stands for fits.
Text TemporaryName(int attempt) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  uint64_t mix = (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^
                 static_cast<uint64_t>(now.QuadPart) ^
                 (static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull);
  mix ^= mix >> 29;
  mix *= 0xBF58476D1CE4E5B9ull;
  mix ^= mix >> 32;
  static const char kHex[] = "0123456789abcdef";
  Text name = u"~";
  for (int i = 0; i < 8; ++i) name += static_cast<char16_t>(kHex[(mix >> (4 * i)) & 15]);
  return name + u".tmp";
}

bool WriteAll(HANDLE file, const char* p, size_t size) {
  while (size > 0) {
    DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, p, piece, &written, nullptr)) return false;
    p += written;
    size -= written;
  }
  return true;
}

}  // namespace

bool FileExists(const Text& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(WidePath(LongPath(path)));
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const Text& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(WidePath(LongPath(path)));
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolder(const Text& path, std::string* error) {
  if (CreateDirectoryW(WidePath(LongPath(path)), nullptr)) return true;
  DWORD code = GetLastError();
  if (code == ERROR_ALREADY_EXISTS && FolderExists(path)) return true;
  *error = "Folder " + TextToUtf8(path) + " could not be made: " + SystemErrorText(code);
  return false;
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
  handle_->file = CreateFileW(WidePath(LongPath(path)), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle_->file == INVALID_HANDLE_VALUE) return FailRead(path, GetLastError(), error);
  if (GetFileType(handle_->file) != FILE_TYPE_DISK) {
    *error = CannotReadText(path, kNotAFile);
    return false;
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle_->file, &size)) return FailRead(path, GetLastError(), error);
  size_ = static_cast<uint64_t>(size.QuadPart);
  return true;
}

int64_t FileReader::Read(void* buffer, size_t capacity, std::string* error) {
  DWORD wanted = capacity > (1u << 30) ? (1u << 30) : static_cast<DWORD>(capacity);
  DWORD got = 0;
  if (!ReadFile(handle_->file, buffer, wanted, &got, nullptr)) {
    FailRead(path_, GetLastError(), error);
    return -1;
  }
  return got;
}

// ---------------------------------------------------- ReplacingFileWriter

struct ReplacingFileWriter::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
  bool device = false;  // written in place; it cannot be flushed
};

ReplacingFileWriter::ReplacingFileWriter() : handle_(new Handle) {}

ReplacingFileWriter::~ReplacingFileWriter() { Abandon(); }

void ReplacingFileWriter::Abandon() {
  if (handle_->file != INVALID_HANDLE_VALUE) CloseHandle(handle_->file);
  handle_->file = INVALID_HANDLE_VALUE;
  if (!temporary_.empty()) DeleteFileW(WidePath(temporary_));
  temporary_.clear();
}

namespace {

// What the file at |path| is, links followed: whether it exists, its final
// path in long form (where a link leads), whether it is a device, and how
// many names it has.
struct OldFile {
  bool exists = false;
  bool folder = false;
  bool device = false;
  DWORD links = 0;
  Text final_path;
};

OldFile Examine(const Text& path) {
  OldFile old;
  // No access rights are asked for, so that a file that others hold open
  // can still be examined; the flag lets a folder be opened too.
  HANDLE file = CreateFileW(WidePath(path), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return old;
  old.exists = true;
  old.device = GetFileType(file) != FILE_TYPE_DISK;
  BY_HANDLE_FILE_INFORMATION info;
  if (!old.device && GetFileInformationByHandle(file, &info)) {
    old.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    old.links = info.nNumberOfLinks;
  }
  // The path the handle ended at: for a symbolic link its target, which is
  // replaced while the link stays.
  std::vector<wchar_t> buffer(1024);
  DWORD length = 0;
  if (!old.device) {
    length = GetFinalPathNameByHandleW(file, buffer.data(),
                                       static_cast<DWORD>(buffer.size()), 0);
    if (length >= buffer.size()) {
      buffer.resize(length + 1);
      length = GetFinalPathNameByHandleW(file, buffer.data(),
                                         static_cast<DWORD>(buffer.size()), 0);
    }
  }
  CloseHandle(file);
  if (length > 0 && length < buffer.size()) {
    old.final_path = Text(reinterpret_cast<const char16_t*>(buffer.data()), length);
  }
  return old;
}

// Opens |path| for writing in place, its old content gone.
HANDLE OpenInPlace(const Text& path, DWORD* code) {
  HANDLE file = INVALID_HANDLE_VALUE;
  *code = Retrying([&] {
    file = CreateFileW(WidePath(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE;
  });
  return file;
}

}  // namespace

bool ReplacingFileWriter::Open(const Text& path, Durability durability,
                               std::string* error) {
  Abandon();
  path_ = path;
  durability_ = durability;
  copy_in_place_ = false;
  handle_->device = false;
  target_ = LongPath(path);
  const OldFile old = Examine(target_);
  if (old.folder) return FailWrite(path, ERROR_ACCESS_DENIED, error);
  if (!old.final_path.empty()) target_ = old.final_path;
  DWORD code = 0;
  // A device is written as it is: there is nothing to replace.
  if (old.device) {
    handle_->device = true;
    handle_->file = OpenInPlace(target_, &code);
    return handle_->file != INVALID_HANDLE_VALUE || FailWrite(path, code, error);
  }
  Text folder = FolderPartOf(target_, PathStyle::kWindows);
  for (int attempt = 0;; ++attempt) {
    temporary_ = folder + TemporaryName(attempt);
    handle_->file = CreateFileW(WidePath(temporary_), GENERIC_READ | GENERIC_WRITE, 0,
                                nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_->file != INVALID_HANDLE_VALUE) break;
    code = GetLastError();
    temporary_.clear();
    if (code == ERROR_FILE_EXISTS && attempt < 100) continue;
    // A folder that refuses new files may still let the file be written,
    // as a plain write would. Any other failure, a full disk above all,
    // must not cost the old content.
    if (code != ERROR_ACCESS_DENIED) return FailWrite(path, code, error);
    handle_->file = OpenInPlace(target_, &code);
    if (handle_->file == INVALID_HANDLE_VALUE) return FailWrite(path, code, error);
    if (!SetEndOfFile(handle_->file)) {
      code = GetLastError();
      Abandon();
      return FailWrite(path, code, error);
    }
    return true;
  }
  // Every other name of the file must see the new content.
  copy_in_place_ = old.exists && old.links > 1;
  return true;
}

bool ReplacingFileWriter::Write(const void* data, size_t size, std::string* error) {
  if (WriteAll(handle_->file, static_cast<const char*>(data), size)) return true;
  DWORD code = GetLastError();
  Abandon();
  return FailWrite(path_, code, error);
}

namespace {

// Copies the whole of |from|, from its start, over |to|, which ends where
// |from| ends.
bool CopyOver(HANDLE from, HANDLE to, bool flush) {
  LARGE_INTEGER start = {};
  if (!SetFilePointerEx(from, start, nullptr, FILE_BEGIN)) return false;
  std::vector<char> buffer(1 << 20);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                  nullptr)) {
      return false;
    }
    if (got == 0) break;
    if (!WriteAll(to, buffer.data(), got)) return false;
  }
  if (!SetEndOfFile(to)) return false;
  return !flush || FlushFileBuffers(to);
}

}  // namespace

bool ReplacingFileWriter::Commit(std::string* error) {
  if (handle_->file == INVALID_HANDLE_VALUE) {
    return FailWrite(path_, ERROR_INVALID_HANDLE, error);
  }
  const bool flush = durability_ == Durability::kFlush;
  DWORD code = 0;
  if (copy_in_place_) {
    // The new content is complete, so a full disk has shown by now; only
    // here is the old file touched.
    HANDLE out = OpenInPlace(target_, &code);
    bool copied = out != INVALID_HANDLE_VALUE && CopyOver(handle_->file, out, flush);
    if (out != INVALID_HANDLE_VALUE) {
      if (!copied) code = GetLastError();
      CloseHandle(out);
    }
    Abandon();
    return copied || FailWrite(path_, code, error);
  }
  if (flush && !handle_->device && !FlushFileBuffers(handle_->file)) {
    code = GetLastError();
    Abandon();
    return FailWrite(path_, code, error);
  }
  CloseHandle(handle_->file);
  handle_->file = INVALID_HANDLE_VALUE;
  if (temporary_.empty()) return true;  // written in place
  // The old file goes to a backup name of our own choosing: without one the
  // replace makes its own, which Wine leaves behind when the replace fails.
  Text backup;
  for (int attempt = 0; backup.empty() || FileExists(backup); ++attempt) {
    backup = FolderPartOf(target_, PathStyle::kWindows) + TemporaryName(attempt + 1000);
  }
  code = Retrying([&] {
    if (FileExists(target_)) {
      bool replaced =
          ReplaceFileW(WidePath(target_), WidePath(temporary_), WidePath(backup),
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
      DWORD replace_code = GetLastError();
      // A replace that failed halfway may have left the old file under the
      // backup name only: it goes back.
      if (!replaced && !FileExists(target_) && FileExists(backup)) {
        MoveFileExW(WidePath(backup), WidePath(target_), MOVEFILE_WRITE_THROUGH);
      }
      DeleteFileW(WidePath(backup));
      SetLastError(replace_code);
      return replaced;
    }
    return MoveFileExW(WidePath(temporary_), WidePath(target_),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
  if (code != 0) {
    Abandon();
    return FailWrite(path_, code, error);
  }
  temporary_.clear();
  return true;
}
