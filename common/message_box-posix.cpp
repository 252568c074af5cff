// Linux has no message box of its own: every message is one line on
// standard error.
#include <unistd.h>

#include "common/message_box.h"

void WriteErrorLine(TextView text) {
  std::string line = TextToUtf8(text);
  line.push_back('\n');
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t written = write(STDERR_FILENO, p, left);
    if (written <= 0) return;
    p += written;
    left -= static_cast<size_t>(written);
  }
}

void ShowMessage(TextView text) { WriteErrorLine(text); }
