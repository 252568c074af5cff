/*
 * Checks the file and folder existence tests, creation of nested folders, a path with non-ASCII
 * UTF-8 characters, and saving twice under a bare file name relative to the current folder.
 */
#include "common/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/testing.h"
#include "common/text_file.h"

TEST(Files, FileExistsIsFalseForFolders) {
  ScopedTempDir dir;
  WriteBytes(dir.Child("f"), "x");
  EXPECT_TRUE(FileExists(T(dir.Child("f"))));
  EXPECT_FALSE(FileExists(T(dir.path())));
  EXPECT_FALSE(FileExists(T(dir.Child("missing"))));
  // An empty path counts as no file.
  EXPECT_FALSE(FileExists(u""));
  EXPECT_TRUE(FolderExists(T(dir.path())));
}

TEST(Files, CreateFoldersMakesEveryMissingLevel) {
  ScopedTempDir dir;
  std::string deep = dir.Child("a") + Sep() + "b" + Sep() + "c";
  std::string error;
  ASSERT_TRUE(CreateFolders(T(deep), &error)) << error;
  EXPECT_TRUE(FolderExists(T(deep)));
  EXPECT_TRUE(CreateFolders(T(deep), &error)) << "an existing folder is success";
  WriteBytes(dir.Child("file"), "x");
  // A regular file where a folder is needed makes the chain fail and fills |error|.
  EXPECT_FALSE(CreateFolders(T(dir.Child("file") + Sep() + "sub"), &error));
  EXPECT_FALSE(error.empty());
}

TEST(Files, PathsWithAnyCharactersWork) {
  ScopedTempDir dir;
  std::string path = dir.Child("Pl\xC3\xA4tte \xE2\x82\xAC \xC5\x82.nc");
  WriteBytes(path, "M30");
  EXPECT_TRUE(FileExists(T(path)));
}

TEST(ReplacingWrite, BareFileNameInTheCurrentFolder) {
  ScopedTempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  // The saves name the file only relative to the changed current folder; it is restored before the
  // check, which reads by full path.
  std::filesystem::current_path(std::filesystem::u8path(dir.path()));
  LineList lines;
  lines.Append(u"first");
  std::string error;
  EXPECT_TRUE(SaveTextFile(u"bare.nc", lines, &error)) << error;
  lines.Put(0, u"second");
  EXPECT_TRUE(SaveTextFile(u"bare.nc", lines, &error)) << "replacing: " << error;
  std::filesystem::current_path(before);
  // Each line is written with CR LF after it, and the second save has replaced the first content.
  EXPECT_EQ(ReadBytes(dir.Child("bare.nc")), "second\r\n");
}
