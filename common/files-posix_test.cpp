// The replacing write on Linux: a real write failure, links and modes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/testing.h"
#include "common/text_file.h"

namespace {

// Counts every entry in the folder, files and subfolders alike, so any temporary file left beside
// the saved one shows as an extra entry.
size_t EntriesIn(const std::string& folder) {
  size_t count = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++count;
  }
  return count;
}

}  // namespace

TEST(ReplacingWrite, FailedWriteKeepsTheOldFileWhole) {
  ScopedTempDir dir;
  std::string path = dir.Child("job.nc");
  const std::string old_content = "G0 X0\r\nM30\r\n";
  WriteBytes(path, old_content);
  // The save runs in a child process so that the file-size limit set there never reaches the test
  // runner itself.
  pid_t child = fork();
  if (child == 0) {
    // A file-size limit far below the new content makes the write fail.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    LineList lines;
    // Each line is 27 characters plus a two-byte line ending, so 10000 lines come to about 290000
    // bytes, far past the 4096-byte limit.
    for (int i = 0; i < 10000; ++i) lines.Append(u"G01 X100.000 Y200.000 F3000");
    std::string error;
    bool saved = SaveTextFile(T(path), lines, &error);
    // Exit code 0 means the save wrongly succeeded, 1 that it failed with an error naming the
    // file, 2 that it failed without naming it.
    _exit(saved ? 0 : (error.find("job.nc") != std::string::npos ? 1 : 2));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the save must fail and name the file";
  EXPECT_EQ(ReadBytes(path), old_content);
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "no temporary file may stay behind";
}

TEST(ReplacingWrite, LinkStaysAndModeIsKept) {
  ScopedTempDir dir;
  std::string target = dir.Child("real.nc"), link = dir.Child("link.nc");
  WriteBytes(target, "old\r\n");
  chmod(target.c_str(), 0640);
  // The save goes through the link, so the link must stay a link while its target gets the new
  // content and keeps mode 0640.
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  LineList lines;
  lines.Append(u"new");
  std::string error;
  ASSERT_TRUE(SaveTextFile(T(link), lines, &error)) << error;
  struct stat info;
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadBytes(target), "new\r\n");
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(ReplacingWrite, DeviceIsWrittenNotReplaced) {
  ScopedTempDir dir;
  std::string link = dir.Child("null.nc");
  // Through the link the writer finds a character device, which it must open and write in place
  // instead of replacing.
  ASSERT_EQ(symlink("/dev/null", link.c_str()), 0);
  LineList lines;
  lines.Append(u"M30");
  std::string error;
  ASSERT_TRUE(SaveTextFile(T(link), lines, &error)) << error;
  struct stat info;
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "/dev/null must stay a device";
}
