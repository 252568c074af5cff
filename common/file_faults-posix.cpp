#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "common/file_faults.h"
#include "common/testing.h"

// Permissions cannot stop a process that runs as root, so the faults come
// from elsewhere: a kernel file whose read fails, and a file size limit.

struct UnreadableFile::Hold {};

UnreadableFile::UnreadableFile(const std::string& /*path*/, const std::string& /*bytes*/)
    // A regular file whose read fails with EIO: address 0 of the reading
    // process is never mapped.
    : path_("/proc/self/mem") {}

UnreadableFile::~UnreadableFile() = default;

struct ReplaceBlocker::Hold {
  struct rlimit old_limit;
  struct sigaction old_action;
};

ReplaceBlocker::ReplaceBlocker(const std::string& /*path*/) : hold_(new Hold) {
  // A child inherits both: writing its first byte to any file fails with
  // EFBIG instead of killing it with SIGXFSZ.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &hold_->old_action);
  getrlimit(RLIMIT_FSIZE, &hold_->old_limit);
  struct rlimit limit = hold_->old_limit;
  limit.rlim_cur = 0;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << "setrlimit";
}

ReplaceBlocker::~ReplaceBlocker() {
  setrlimit(RLIMIT_FSIZE, &hold_->old_limit);
  sigaction(SIGXFSZ, &hold_->old_action, nullptr);
}
