#include "fuzz/fuzz_check.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A copy of standard error taken before the fuzzer may close it.
int report_fd = STDERR_FILENO;

void Report(const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = write(report_fd, p, left);
    if (written <= 0) return;
    p += written;
    left -= static_cast<size_t>(written);
  }
}

// Shows bytes with everything outside printable ASCII escaped.
std::string Escaped(const std::string& bytes) {
  std::string shown = "\"";
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\' && c != '"') {
      shown += static_cast<char>(c);
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", c);
    shown += escape;
  }
  return shown + "\"";
}

}  // namespace

// libFuzzer calls this before it handles -close_fd_mask.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int copy = dup(STDERR_FILENO);
  if (copy >= 0) report_fd = copy;
  return 0;
}

void FuzzFail(const char* file, int line, const std::string& what) {
  Report(std::string(file) + ":" + std::to_string(line) + ": check failed: " + what +
         "\n");
  std::abort();
}

std::string FuzzShow(TextView text) { return Escaped(TextToUtf8(text)); }
std::string FuzzShow(const std::string& bytes) { return Escaped(bytes); }
std::string FuzzShow(long long value) { return std::to_string(value); }
