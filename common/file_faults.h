// Test helpers that make a file fail for another process: one that
// cannot be read, and one that cannot be replaced.
#ifndef ORVO_COMMON_FILE_FAULTS_H_
#define ORVO_COMMON_FILE_FAULTS_H_

#include <memory>
#include <string>

/// An existing file that child processes cannot read, for as long as the
/// object lives.
class UnreadableFile {
 public:
  /// |path| names a file to use where the platform needs one of its own;
  /// it is created with |bytes|.
  UnreadableFile(const std::string& path, const std::string& bytes);
  ~UnreadableFile();
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  struct Hold;
  std::unique_ptr<Hold> hold_;
  std::string path_;
};

/// While the object lives, child processes started by the test can read the
/// file at |path| but cannot write it anew.
class ReplaceBlocker {
 public:
  explicit ReplaceBlocker(const std::string& path);
  ~ReplaceBlocker();
  ReplaceBlocker(const ReplaceBlocker&) = delete;
  ReplaceBlocker& operator=(const ReplaceBlocker&) = delete;

 private:
  struct Hold;
  std::unique_ptr<Hold> hold_;
};

#endif  // ORVO_COMMON_FILE_FAULTS_H_
