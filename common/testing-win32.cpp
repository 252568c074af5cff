/*
 * Windows side of the test helpers, with UTF-8 paths widened to UTF-16 for the wide API. Temporary
 * folders are named from the process id and a counter, and files are read and written through
 * CreateFileW, ReadFile and WriteFile. RunProcess redirects the child's standard output and error
 * into two inheritable files in a private temporary folder and reads them back after the child
 * exits. It builds a single command line, quoting each argument so the child's run time splits it
 * back. Failures are reported through gtest assertions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/testing.h"
#include "common/windows_api.h"

// <windows.h> turns CopyFile into CopyFileW, which would define another
// function than the one testing.h declares.
#undef CopyFile

namespace {

// The text goes through Text, and each UTF-16 unit is copied into a wchar_t, which holds UTF-16 on
// Windows.
std::wstring Wide(const std::string& utf8) {
  Text text = Utf8ToText(utf8);
  return std::wstring(text.begin(), text.end());
}

std::string Narrow(const std::wstring& wide) {
  return TextToUtf8(Text(wide.begin(), wide.end()));
}

// Quotes one argument so that the child's run time splits it back whole.
std::wstring Quote(const std::wstring& arg) {
  // A non-empty argument without blank, tab or quote passes as it is; an empty one must be quoted
  // so that it survives as an argument.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    // Backslashes are counted, not written yet, because their meaning depends on what follows
    // them.
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, each backslash is doubled and one more escapes the quote. For a\"b, one
    // backslash gives 1*2+1 = 3, so the output is "a\\\"b".
    if (c == L'"')
      quoted.append(backslashes * 2 + 1, L'\\');
    else
      quoted.append(backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

HANDLE InheritableTempFile(const std::wstring& path) {
  // TRUE makes the handle inheritable, so the child can use it as a standard handle.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  // CREATE_ALWAYS empties any file already at the path.
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

}  // namespace

ScopedTempDir::ScopedTempDir() {
  wchar_t base[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, base);
  // The counter is shared by every folder of the process. A name that is taken moves on to the
  // next number, so the loop ends at the first free name.
  static int counter = 0;
  for (;;) {
    std::wstring candidate = std::wstring(base) + L"orvo-test-" +
                             std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(++counter);
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      path_ = Narrow(candidate);
      return;
    }
    // Any other error ends the loop and leaves path_ empty.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot make a temporary folder";
      return;
    }
  }
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  std::filesystem::path root(Wide(path_));
  // Stepped with an error code: a folder the walk cannot enter must not
  // end the test run with an exception.
  std::filesystem::recursive_directory_iterator entry(root, ignored), end;
  // Attributes are reset to normal so that read-only entries do not stop remove_all.
  while (!ignored && entry != end) {
    SetFileAttributesW(entry->path().c_str(), FILE_ATTRIBUTE_NORMAL);
    entry.increment(ignored);
  }
  std::filesystem::remove_all(root, ignored);
}

std::string Sep() { return "\\"; }

std::string ReadBytes(const std::string& path) {
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << "cannot read " << path;
  // EXPECT does not leave the function, hence the explicit return of an empty string.
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string content;
  char buffer[65536];
  DWORD got = 0;
  // ReadFile that succeeds with got == 0 marks the end of the file.
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    content.append(buffer, got);
  }
  CloseHandle(file);
  return content;
}

bool Exists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot write " << path;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // Comparing the written count with the size makes a short write fail the test.
  ASSERT_EQ(written, bytes.size());
}

void MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(Wide(path)), error);
  EXPECT_FALSE(error) << path;
}

void CopyFile(const std::string& from, const std::string& to) {
  // FALSE lets the copy replace an existing target.
  ASSERT_TRUE(CopyFileW(Wide(from).c_str(), Wide(to).c_str(), FALSE))
      << from << " -> " << to;
}

ProcessResult RunProcess(const std::string& program,
                         const std::vector<std::string>& args) {
  ProcessResult result;
  // The capture files have their own temporary folder, which is removed when RunProcess returns.
  ScopedTempDir capture;
  std::wstring out_path = Wide(capture.Child("out")),
               err_path = Wide(capture.Child("err"));
  HANDLE out = InheritableTempFile(out_path), err = InheritableTempFile(err_path);
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  // Standard input is the NUL device, so the child sees empty input at once.
  HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherit, OPEN_EXISTING, 0, nullptr);
  // The program name comes first, as argv[0]. CreateProcessW may write to the command line buffer,
  // so a modifiable string is passed.
  std::wstring command = Quote(Wide(program));
  for (const std::string& arg : args) command += L" " + Quote(Wide(arg));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process = {};
  std::wstring application = Wide(program);
  // Wine, busy starting its own services, now and then refuses a new process
  // with ERROR_INTERNAL_ERROR; a later try starts it.
  bool started = false;
  DWORD start_error = 0;
  // Up to five tries, sleeping 200, 400, 600 and 800 ms before the second to fifth. Only
  // ERROR_INTERNAL_ERROR is retried; any other failure stops at once, and exit_code stays -1.
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) Sleep(200 * attempt);
    // TRUE lets the child inherit the three standard handles set in startup.
    started = CreateProcessW(application.c_str(), command.data(), nullptr, nullptr, TRUE,
                             0, nullptr, nullptr, &startup, &process);
    start_error = started ? 0 : GetLastError();
    if (!started && start_error != ERROR_INTERNAL_ERROR) break;
  }
  if (!started) {
    ADD_FAILURE() << "CreateProcessW(" << program << ") failed: " << start_error;
  } else {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.exit_code = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // The parent's handles are closed before the capture files are opened again by path and read
  // back.
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  result.out = ReadBytes(capture.Child("out"));
  result.err = ReadBytes(capture.Child("err"));
  return result;
}
