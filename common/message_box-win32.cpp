/*
 * Sends messages to the user on Windows, either in a task-modal box captioned with the
 * executable's file name without its extension, or on standard error: a console gets UTF-16 text
 * and a redirected stream gets UTF-8 bytes.
 */
#include "common/files.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/windows_api.h"

void WriteErrorLine(TextView text) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, so a file or pipe fails it and gets UTF-8
  // bytes instead.
  if (GetConsoleMode(error, &mode)) {
    Text line = Text(text) + u"\r\n";
    DWORD written = 0;
    WriteConsoleW(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  std::string line = TextToUtf8(text);
  line += "\r\n";
  DWORD written = 0;
  WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void ShowMessage(TextView text) {
  Text body(text);
  Text caption = ChangeExtension(FileNameOf(ExecutablePath()), u"");
  int answer =
      MessageBoxW(nullptr, WidePath(body), WidePath(caption), MB_OK | MB_TASKMODAL);
  // No desktop to show the box on: the message must not be lost.
  if (answer != IDOK) WriteErrorLine(text);
}
