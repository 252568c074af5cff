/*
 * Clears a file's permission bits while the blocker lives, then restores them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "figwrap/read_blocker.h"

// Takes every permission away; the superuser reads the file regardless.
ReadBlocker::ReadBlocker(const std::string& path) : path_(path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return;
  // Zero leaves the destructor idle.
  saved_mode_ = status.st_mode & 07777;
  if (chmod(path.c_str(), 0) != 0) return;
  // Only a failed open of our own counts as blocking.
  const int fd = open(path.c_str(), O_RDONLY);
  blocking_ = fd < 0;
  if (fd >= 0) close(fd);
}

ReadBlocker::~ReadBlocker() {
  if (saved_mode_ != 0) chmod(path_.c_str(), saved_mode_);
}
