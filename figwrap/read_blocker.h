// Keeps other processes from reading a file for as long as it lives, so that
// tests can show how a program fails on an input it cannot read.
#ifndef ORVO_FIGWRAP_READ_BLOCKER_H_
#define ORVO_FIGWRAP_READ_BLOCKER_H_

#include <string>

class ReadBlocker {
 public:
  /// Blocks reading the file at |path| (UTF-8); see blocking().
  explicit ReadBlocker(const std::string& path);
  /// Lifts the block.
  ~ReadBlocker();
  ReadBlocker(const ReadBlocker&) = delete;
  ReadBlocker& operator=(const ReadBlocker&) = delete;

  /// Whether the block holds; false where the platform cannot block this
  /// process's own user (an administrator reads any file).
  bool blocking() const { return blocking_; }

 private:
  std::string path_;
  bool blocking_ = false;
  void* handle_ = nullptr;   // the exclusive handle, where there is one
  unsigned saved_mode_ = 0;  // the permissions to restore, where they changed
};

#endif  // ORVO_FIGWRAP_READ_BLOCKER_H_
