// Helpers shared by the tests: temporary folders, whole-file bytes, built
// files and child processes. Paths here are UTF-8 on every platform.
#ifndef ORVO_COMMON_TESTING_H_
#define ORVO_COMMON_TESTING_H_

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/text.h"

/// A fresh folder under the system's temporary folder, removed with all it
/// holds when the object goes.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return path_; }
  /// |name| inside the folder, joined with the platform's separator.
  std::string Child(const std::string& name) const;

 private:
  std::string path_;
};

/// The platform's separator as text ("\\" or "/").
std::string Sep();

/// The bytes of the file at |path|; fails the test and returns "" when it
/// cannot be read.
std::string ReadBytes(const std::string& path);
/// Whether a file (not a folder) exists at |path|.
bool Exists(const std::string& path);
/// Writes |bytes| to |path|, replacing it.
void WriteBytes(const std::string& path, const std::string& bytes);
/// Creates the folder |path|.
void MakeFolder(const std::string& path);
/// Copies the file |from| to |to|.
void CopyFile(const std::string& from, const std::string& to);

/// The path of a file the build produced, from its name without the
/// platform's extension or prefix: BuiltProgram("Progsep") is Progsep or
/// Progsep.exe, BuiltLibrary("parameter") parameter.so or parameter.dll.
std::string BuiltProgram(const std::string& name);
std::string BuiltLibrary(const std::string& name);

struct ProcessResult {
  int exit_code = -1;
  std::string out;  // standard output, bytes as written
  std::string err;  // standard error, bytes as written
};

/// Runs |program| with |args| and waits for it, with standard input empty.
ProcessResult RunProcess(const std::string& program,
                         const std::vector<std::string>& args);

/// At least |size| bytes of garbage drawn from |random|: the |tokens| a
/// program looks for (codes, tags, blanks, line ends) mixed with NUL bytes
/// and random bytes.
std::string RandomGarbage(std::mt19937* random, size_t size,
                          const std::vector<std::string>& tokens);

/// |text| with every CR LF turned into LF, for comparing message lines.
std::string WithoutCR(const std::string& text);

/// The lines with CR LF after every one, as the tools write them.
std::string Crlf(const std::vector<std::string>& lines);

/// |text| as UTF-16 bytes with the byte-order mark in front, in either
/// byte order.
std::string Utf16WithMark(TextView text, bool big_endian);

/// Runs the substitute host |host| (orvohost or a variant) with |library| on
/// the host macro calls of |script|; standard output and error with CR LF
/// turned into LF.
ProcessResult RunInHost(const std::string& host, const std::string& library,
                        const std::string& script);

/// UTF-16 of a UTF-8 literal, for building expected texts.
Text T(const std::string& utf8);

/// Names the test of each row of a table after the row's |name| (letters,
/// digits and "_"), so that one row can be run alone:
/// INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(rows), RowName()).
struct RowName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

#endif  // ORVO_COMMON_TESTING_H_
