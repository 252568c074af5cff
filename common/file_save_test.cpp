// How the three programs and the parameter library save and read files that
// are not plain: names and paths at the limit, links, owners, folders that
// refuse new files, pipes and devices, unreadable settings. Every case runs
// each tool as a process on a fresh folder and looks at the files after.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/file_faults.h"
#include "common/testing.h"

#ifdef _WIN32
#include "common/windows_api.h"
#undef CopyFile  // the test helper's, not the system's
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

enum class Tool { kSlidemod, kFigwrap, kProgsep, kSaveFile };
const Tool kTools[] = {Tool::kSlidemod, Tool::kFigwrap, Tool::kProgsep, Tool::kSaveFile};

const char* ToolName(Tool tool) {
  switch (tool) {
    case Tool::kSlidemod:
      return "Slidemod";
    case Tool::kFigwrap:
      return "Figwrap";
    case Tool::kProgsep:
      return "Progsep";
    case Tool::kSaveFile:
      return "SaveFile";
  }
  return "";
}

#ifdef _WIN32
constexpr bool kPosix = false;
#else
constexpr bool kPosix = true;
#endif

// Users for the cases that need the rights of someone else: CI runs as
// root, whom no permission stops.
struct User {
  int uid = -1;  // -1: the test's own user
  int gid = -1;
};
const User kSelf;
const User kNobody = {65534, 65534};
const User kOther = {5678, 4321};  // shares the group of kOwner's files
constexpr int kOwnerUid = 1234, kOwnerGid = 4321;

#ifdef _WIN32
// Wine keeps symbolic links as links of the host, which only the host can
// make: there the test runs the host's ln and rm, with the host's names of
// the files, which Wine's own export gives.
using HostNameFunction = char* (*)(const wchar_t*);

HostNameFunction WineHostName() {
  return reinterpret_cast<HostNameFunction>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
}

std::string HostName(const std::string& path) {
  char* name = WineHostName()(WidePath(T(path)));
  std::string result = name == nullptr ? "" : name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

bool IsLink(const std::string& path);

// Waits for what a host program did: Wine may report it ended before it
// has.
template <typename Done>
void AwaitHost(Done done) {
  for (int i = 0; i < 100 && !done(); ++i) Sleep(50);
}

void MakeLink(const std::string& target, const std::string& link) {
  if (WineHostName() != nullptr) {
    RunProcess("Z:\\bin\\ln", {"-s", HostName(target), HostName(link)});
    AwaitHost([&] { return IsLink(link); });
  } else {
    CreateSymbolicLinkW(WidePath(T(link)), WidePath(T(target)),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  }
}

void RemoveLink(const std::string& link) {
  if (WineHostName() != nullptr) {
    RunProcess("Z:\\bin\\rm", {"-f", HostName(link)});
    AwaitHost([&] { return !Exists(link); });
  } else {
    DeleteFileW(WidePath(T(link)));
  }
}

// Whether |path| leads to a file of another name: Wine shows a link as the
// file it leads to, but the handle's final path gives it away.
bool IsLink(const std::string& path) {
  HANDLE file = CreateFileW(WidePath(T(path)), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  wchar_t final_path[2048];
  DWORD length = GetFinalPathNameByHandleW(file, final_path, 2048, 0);
  CloseHandle(file);
  if (length == 0 || length >= 2048) return false;
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  Text final_text(reinterpret_cast<const char16_t*>(final_path), length);
  std::string final_name =
      TextToUtf8(final_text.substr(final_text.find_last_of(u'\\') + 1));
  return final_name != name;
}
#else
void MakeLink(const std::string& target, const std::string& link) {
  fs::create_symlink(fs::u8path(target), fs::u8path(link));
}

void RemoveLink(const std::string& link) { fs::remove(fs::u8path(link)); }

bool IsLink(const std::string& path) { return fs::is_symlink(fs::u8path(path)); }
#endif

// A fresh folder for one run of one tool: a copy of the program with its
// settings file, and the file that the run rewrites (the target) in a work
// folder that everyone may write. Progsep reads its input from elsewhere
// and writes its first program file, which bears the input's name, over the
// target in its output folder.
class Bench {
 public:
  Bench(Tool tool, const std::string& file_name, int depth) : tool_(tool) {
    fs::permissions(fs::u8path(dir_.path()), fs::perms(0755));
    std::string work = dir_.Child("work");
    for (int i = 0; i < depth; ++i) work += Sep() + std::string(80, 'd');
    std::string folder = work;
    if (tool == Tool::kProgsep) {
      MakeFolder(dir_.Child("in"));
      input_ = dir_.Child("in") + Sep() + file_name;
      WriteBytes(input_, "P1\r\nX\r\nM30\r\n");
      WriteBytes(settings_path(),
                 "[Common]\r\nmachinedir=" + work + "\r\nPrgNumberLen=6\r\n");
      folder = work + Sep() + file_name.substr(0, file_name.rfind('.'));
    }
    MakeFolder(folder);
    for (std::string at = folder; at.size() >= dir_.path().size();
         at = at.substr(0, at.rfind(Sep()[0]))) {
      fs::permissions(fs::u8path(at), fs::perms::all);
    }
    folder_ = folder;
    target_ = folder + Sep() + file_name;
    if (tool != Tool::kProgsep) input_ = target_;
    if (tool == Tool::kSaveFile) {
      script_ = dir_.Child("script.txt");
      WriteBytes(script_,
                 "LoadFile \"" + input_ + "\" 0\nModLine \"a\" \"2\"\nSaveFile\n");
    } else {
      const std::string built = BuiltProgram(ToolName(tool));
      program_ = dir_.Child(built.substr(built.find_last_of("/\\") + 1));
      CopyFile(built, program_);
    }
  }

  ~Bench() {
    // Links go first: a dangling one would stop the folder's removal.
    for (const std::string& link : links_) RemoveLink(link);
  }

  /// Makes |link| a symbolic link to |target|, removed with the bench.
  void Link(const std::string& target, const std::string& link) const {
    links_.push_back(link);
    MakeLink(target, link);
  }

  const std::string& target() const { return target_; }
  const std::string& input() const { return input_; }
  const std::string& folder() const { return folder_; }
  std::string settings_path() const {
    return dir_.Child(ToolName(tool_) + std::string(".ini"));
  }

  // What the target holds before the run, and what a good run leaves.
  std::string OldContent() const {
    switch (tool_) {
      case Tool::kSlidemod:
        return "%\r\nM104\r\nM80\r\n";
      case Tool::kFigwrap:
        return "<a>\r\n<figureLayout no='1'/>\r\n<position x='1'/>\r\n</a>\r\n";
      case Tool::kProgsep:
        return "old\r\n";
      case Tool::kSaveFile:
        return "a=1\r\n";
    }
    return "";
  }
  std::string NewContent() const {
    switch (tool_) {
      case Tool::kSlidemod:
        return "%\r\nM104 M180\r\n";
      case Tool::kFigwrap:
        return "<a>\r\n<figureLayout no='1'>\r\n  <after>\r\n    <position x='1'/>\r\n"
               "  </after>\r\n</figureLayout>\r\n</a>\r\n";
      case Tool::kProgsep:
        return "\r\nP1\r\nX\r\nM30\r\n";
      case Tool::kSaveFile:
        return "a= 2\r\n";
    }
    return "";
  }

  // Runs the tool on its input as |user|, with a time limit on Linux.
  ProcessResult Run(const User& user = kSelf) const {
    std::vector<std::string> command;
    if (tool_ == Tool::kSaveFile) {
      command = {BuiltProgram("orvohost"), BuiltLibrary("parameter"), script_};
    } else {
      command = {program_, input_};
    }
    if (kPosix) {
      std::vector<std::string> prefix = {"/usr/bin/timeout", "60"};
      if (user.uid >= 0) {
        prefix.insert(prefix.end(),
                      {"/usr/bin/setpriv", "--reuid=" + std::to_string(user.uid),
                       "--regid=" + std::to_string(user.gid), "--clear-groups"});
      }
      command.insert(command.begin(), prefix.begin(), prefix.end());
    }
    const std::string program = command.front();
    command.erase(command.begin());
    ProcessResult result = RunProcess(program, command);
    result.err = WithoutCR(result.err);
    return result;
  }

  // The run saved the target and said nothing but Progsep's count.
  void ExpectSaved(const ProcessResult& result) const {
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, tool_ == Tool::kProgsep ? "1 Dateien erzeugt.\n" : "");
  }

  // The run failed with |message| alone: the programs end with exit code 1,
  // the library shows it and goes on.
  void ExpectFailed(const ProcessResult& result, const std::string& message) const {
    EXPECT_EQ(result.exit_code, tool_ == Tool::kSaveFile ? 0 : 1);
    EXPECT_EQ(result.err, message + "\n");
  }

  // The names in the target's folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::u8path(folder_))) {
      names.insert(entry.path().filename().u8string());
    }
    return names;
  }

 private:
  Tool tool_;
  ScopedTempDir dir_;
  std::string program_, script_, input_, target_, folder_;
  mutable std::vector<std::string> links_;
};

#ifndef _WIN32
void Own(const std::string& path, int uid, int gid, int mode) {
  ASSERT_EQ(chown(path.c_str(), uid, gid), 0) << path;
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

void ExpectOwner(const std::string& path, int uid, int gid, int mode) {
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
  EXPECT_EQ(static_cast<int>(info.st_uid), uid);
  EXPECT_EQ(static_cast<int>(info.st_gid), gid);
  EXPECT_EQ(static_cast<int>(info.st_mode & 07777), mode);
}
#else
void Own(const std::string&, int, int, int) {}
void ExpectOwner(const std::string&, int, int, int) {}
#endif

struct SaveCase {
  const char* name;
  bool posix_only;
  bool progsep_only;  // the others read the target first
  std::string file_name;
  int depth;  // folders of 80 characters between the work folder and the target
  User user;
  // Makes the target (with bench.OldContent()) and whatever the case needs
  // around it.
  void (*prepare)(const Bench& bench);
  // Looks at the result of the run and at the files.
  void (*check)(const Bench& bench, const ProcessResult& result);
};

void PlainFile(const Bench& bench) { WriteBytes(bench.target(), bench.OldContent()); }

void SavedInPlace(const Bench& bench, const ProcessResult& result) {
  bench.ExpectSaved(result);
  EXPECT_EQ(ReadBytes(bench.target()), bench.NewContent());
}

const SaveCase kSaveCases[] = {
    {"name of 250 characters", false, false, std::string(247, 'n') + ".NC", 0, kSelf,
     PlainFile, SavedInPlace},
    {"path of more than 300 characters", false, false, "JOB.NC", 4, kSelf, PlainFile,
     SavedInPlace},
    {"symbolic link", false, false, "JOB.NC", 0, kSelf,
     [](const Bench& bench) {
       const std::string real = bench.folder() + Sep() + "real.nc";
       WriteBytes(real, bench.OldContent());
       bench.Link(real, bench.target());
       ASSERT_TRUE(IsLink(bench.target()));
     },
     [](const Bench& bench, const ProcessResult& result) {
       bench.ExpectSaved(result);
       EXPECT_TRUE(IsLink(bench.target())) << "the link must stay";
       EXPECT_EQ(ReadBytes(bench.folder() + Sep() + "real.nc"), bench.NewContent());
     }},
    {"second hard link", false, false, "JOB.NC", 0, kSelf,
     [](const Bench& bench) {
       PlainFile(bench);
       fs::create_hard_link(fs::u8path(bench.target()),
                            fs::u8path(bench.folder() + Sep() + "other.nc"));
     },
     [](const Bench& bench, const ProcessResult& result) {
       SavedInPlace(bench, result);
       EXPECT_EQ(ReadBytes(bench.folder() + Sep() + "other.nc"), bench.NewContent())
           << "every name must see the new content";
     }},
    {"folder that refuses new files", true, false, "JOB.NC", 0, kNobody,
     [](const Bench& bench) {
       PlainFile(bench);
       Own(bench.target(), kNobody.uid, kNobody.gid, 0644);
       Own(bench.folder(), 0, 0, 0755);
     },
     SavedInPlace},
    {"file of another user, saved as root", true, false, "JOB.NC", 0, kSelf,
     [](const Bench& bench) {
       PlainFile(bench);
       Own(bench.target(), kOwnerUid, kOwnerGid, 0600);
     },
     [](const Bench& bench, const ProcessResult& result) {
       SavedInPlace(bench, result);
       ExpectOwner(bench.target(), kOwnerUid, kOwnerGid, 0600);
     }},
    {"file of another user, who cannot be made its owner", true, false, "JOB.NC", 0,
     kOther,
     [](const Bench& bench) {
       PlainFile(bench);
       Own(bench.target(), kOwnerUid, kOwnerGid, 0664);
     },
     [](const Bench& bench, const ProcessResult& result) {
       SavedInPlace(bench, result);
       ExpectOwner(bench.target(), kOwnerUid, kOwnerGid, 0664);
     }},
    {"file the user may not write", true, false, "JOB.NC", 0, kNobody,
     [](const Bench& bench) {
       PlainFile(bench);
       Own(bench.target(), 0, 0, 0644);
     },
     [](const Bench& bench, const ProcessResult& result) {
       bench.ExpectFailed(
           result, "File " + bench.target() + " could not be written: Permission denied");
       EXPECT_EQ(ReadBytes(bench.target()), bench.OldContent());
     }},
    {"device as output", true, true, "JOB.NC", 0, kSelf,
     [](const Bench& bench) {
       fs::create_symlink("/dev/null", fs::u8path(bench.target()));
     },
     [](const Bench& bench, const ProcessResult& result) {
       bench.ExpectSaved(result);
       EXPECT_TRUE(fs::is_character_file("/dev/null"));
       EXPECT_TRUE(fs::is_symlink(fs::u8path(bench.target())));
     }},
};

TEST(FileSave, Cases) {
  for (const SaveCase& c : kSaveCases) {
    if (c.posix_only && !kPosix) continue;
    for (Tool tool : kTools) {
      if (c.progsep_only && tool != Tool::kProgsep) continue;
      SCOPED_TRACE(std::string(c.name) + ", " + ToolName(tool));
      Bench bench(tool, c.file_name, c.depth);
      c.prepare(bench);
      if (::testing::Test::HasFatalFailure()) return;
      const std::set<std::string> names_before = bench.Names();
      const ProcessResult result = bench.Run(c.user);
      c.check(bench, result);
      EXPECT_EQ(bench.Names(), names_before) << "no temporary file may stay behind";
    }
  }
}

// A write that fails never falls back to writing in place: the old content
// stays whole under every name, and the message names the user's file.
TEST(FileSave, FailedWriteKeepsTheOldContent) {
  for (bool linked : {false, true}) {
    // Windows cannot limit a file's size; a file held open stops the swap,
    // but it stops a write in place as well.
    if (linked && !kPosix) continue;
    for (Tool tool : kTools) {
      SCOPED_TRACE(std::string(linked ? "linked, " : "") + ToolName(tool));
      Bench bench(tool, "JOB.NC", 0);
      PlainFile(bench);
      const std::string other = bench.folder() + Sep() + "other.nc";
      if (linked) fs::create_hard_link(fs::u8path(bench.target()), fs::u8path(other));
      const std::set<std::string> names_before = bench.Names();
      ProcessResult result;
      {
        ReplaceBlocker blocker(bench.target());
        result = bench.Run();
      }
      const std::string prefix = "File " + bench.target() + " could not be written: ";
      EXPECT_EQ(result.err.substr(0, prefix.size()), prefix) << result.err;
      EXPECT_GT(result.err.size(), prefix.size() + 1);
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
      EXPECT_EQ(result.exit_code, tool == Tool::kSaveFile ? 0 : 1);
      EXPECT_EQ(ReadBytes(bench.target()), bench.OldContent());
      if (linked) {
        EXPECT_EQ(ReadBytes(other), bench.OldContent());
      }
      EXPECT_EQ(bench.Names(), names_before) << "no temporary file may stay behind";
    }
  }
}

// Slidemod writes a large result while it still reads the input: a write
// that fails there ends the run with that write's message, and the input,
// or the ".tap" file, stays as it was.
TEST(FileSave, FailedWriteOfALargeResultKeepsTheOldContent) {
  std::string filler;
  for (int i = 0; i < 300000; ++i) filler += "G0\r\n";
  for (const bool to_tap : {false, true}) {
    SCOPED_TRACE(to_tap ? "into .tap" : "in place");
    Bench bench(Tool::kSlidemod, "JOB.NC", 0);
    WriteBytes(bench.target(), bench.OldContent() + filler);
    const std::string output =
        to_tap ? bench.folder() + Sep() + "JOB.tap" : bench.target();
    if (to_tap) {
      WriteBytes(bench.settings_path(), "[common]\r\ntest=1\r\n");
      WriteBytes(output, "old result\r\n");
    }
    const std::set<std::string> names_before = bench.Names();
    ProcessResult result;
    {
      ReplaceBlocker blocker(output);
      result = bench.Run();
    }
    const std::string prefix = "File " + output + " could not be written: ";
    EXPECT_EQ(result.err.substr(0, prefix.size()), prefix) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(ReadBytes(bench.target()) == bench.OldContent() + filler);
    if (to_tap) {
      EXPECT_EQ(ReadBytes(output), "old result\r\n");
    }
    EXPECT_EQ(bench.Names(), names_before) << "no temporary file may stay behind";
  }
}

#ifndef _WIN32
// Slidemod reads a file in pieces as it writes the result, but not where
// the result replaces the file itself: a folder that refuses a temporary
// file has the result written in place, which must not cut short what is
// still to be read. The file spans many pieces; the result goes to it
// once under its own name and once through a ".tap" link to it.
TEST(FileSave, ResultInPlaceOfALargeInputIsWhole) {
  std::string filler;
  for (int i = 0; i < 300000; ++i) filler += "G0\r\n";
  for (const bool through_link : {false, true}) {
    SCOPED_TRACE(through_link ? "through a .tap link" : "in place");
    Bench bench(Tool::kSlidemod, "JOB.NC", 0);
    WriteBytes(bench.target(), bench.OldContent() + filler);
    if (through_link) {
      WriteBytes(bench.settings_path(), "[common]\r\ntest=1\r\n");
      bench.Link(bench.target(), bench.folder() + Sep() + "JOB.tap");
    }
    Own(bench.target(), kNobody.uid, kNobody.gid, 0644);
    Own(bench.folder(), 0, 0, 0755);
    const ProcessResult result = bench.Run(kNobody);
    bench.ExpectSaved(result);
    EXPECT_TRUE(ReadBytes(bench.target()) == bench.NewContent() + filler);
  }
}

// Input that is no file on disk is refused at once, on the path of any
// file that cannot be read; a settings file that exists but cannot be read
// ends the program before anything is written.
TEST(FileSave, ReadCases) {
  struct ReadCase {
    const char* name;
    const char* settings;  // the settings file's content, made unreadable
  };
  const ReadCase cases[] = {{"pipe", nullptr},
                            {"device", nullptr},
                            {"unreadable settings", "[common]\r\ntest=1\r\n"}};
  for (const ReadCase& c : cases) {
    for (Tool tool : kTools) {
      if (c.settings != nullptr && tool == Tool::kSaveFile) continue;
      SCOPED_TRACE(std::string(c.name) + ", " + ToolName(tool));
      Bench bench(tool, "JOB.NC", 0);
      std::string unread = bench.input();
      User user = kSelf;
      if (std::string(c.name) == "pipe") {
        if (tool == Tool::kProgsep) fs::remove(fs::u8path(unread));
        ASSERT_EQ(mkfifo(unread.c_str(), 0666), 0);
      } else if (std::string(c.name) == "device") {
        if (tool == Tool::kProgsep) fs::remove(fs::u8path(unread));
        fs::create_symlink("/dev/zero", fs::u8path(unread));
      } else {
        PlainFile(bench);
        unread = bench.settings_path();
        std::string settings = c.settings;
        if (tool == Tool::kProgsep) settings = ReadBytes(unread) + settings;
        WriteBytes(unread, settings);
        Own(unread, 0, 0, 0600);
        user = kNobody;
      }
      const std::set<std::string> names_before = bench.Names();
      const ProcessResult result = bench.Run(user);
      const std::string reason = c.settings != nullptr
                                     ? "Permission denied"
                                     : "Not a file but a pipe, socket or device";
      const std::string message = "File " + unread + " could not be read: " + reason;
      if (tool == Tool::kSaveFile) {
        EXPECT_EQ(result.exit_code, 0);
        // Neither ModLine nor SaveFile touches a file that did not load.
        EXPECT_EQ(result.err, message +
                                  "\nFile was not correct Loaded\n"
                                  "File was not correct Loaded\n");
      } else {
        bench.ExpectFailed(result, message);
      }
      EXPECT_EQ(bench.Names(), names_before) << "nothing may be written";
      if (c.settings != nullptr && tool != Tool::kProgsep) {
        EXPECT_EQ(ReadBytes(bench.target()), bench.OldContent());
      }
    }
  }
}
#endif

}  // namespace
