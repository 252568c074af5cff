/*
 * POSIX side of the test helpers. Temporary folders are made with mkdtemp and removed recursively,
 * and whole files are read and written through binary streams. RunProcess forks and execs a
 * program with standard input from /dev/null, and it collects standard output and standard error
 * through two pipes that are drained together. Failures are reported through gtest assertions, not
 * return values.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/testing.h"

ScopedTempDir::ScopedTempDir() {
  // mkdtemp replaces the six X in the buffer it is given, which is why pattern's own data is
  // passed and then kept as the path.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "orvo-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  // A failure is recorded, but construction goes on with pattern as the path.
  EXPECT_NE(made, nullptr);
  path_ = pattern;
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  // Tests take write permission away; give it back so the folder can go.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // Every error lands in ignored, so the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
}

std::string Sep() { return "/"; }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Exists(const std::string& path) {
  struct stat info;
  // A folder at the path counts as not existing.
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // ASSERT returns from this void function, so nothing is written when the stream did not open.
  ASSERT_TRUE(out.good()) << "cannot write " << path;
  out << bytes;
}

void MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  EXPECT_FALSE(error) << path;
}

void CopyFile(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                             error);
  ASSERT_FALSE(error) << from << " -> " << to << ": " << error.message();
}

ProcessResult RunProcess(const std::string& program,
                         const std::vector<std::string>& args) {
  ProcessResult result;
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
    ADD_FAILURE() << "pipe";
    return result;
  }
  pid_t child = fork();
  // In the child, /dev/null and the pipes' write ends become descriptors 0, 1 and 2, and then the
  // program is exec'd. If execv returns, _exit(127) gives exit code 127 without running the
  // parent's exit handlers.
  if (child == 0) {
    int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(err_pipe[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The parent closes its copies of the write ends; without this, read would never see end of file
  // after the child exits.
  close(out_pipe[1]);
  close(err_pipe[1]);
  // Read both pipes together so that neither fills up and stalls the child.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      // A read of 0 (end of file) or an error closes that pipe and sets its fd to -1, which poll
      // skips. The loop ends once both pipes are closed.
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, got);
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal reports 128 plus the signal number, as shells do; SIGKILL (9) gives
  // 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
