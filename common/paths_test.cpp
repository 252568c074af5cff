/*
 * Tests the path functions with an explicit style in each case, so that both the Windows and the
 * Linux rules run on any host.
 */
#include "common/paths.h"

#include <gtest/gtest.h>

// The cases cover an extension that is replaced, appended or already present, a dot found only in
// a folder name, forward slashes on Windows, a drive-relative path, an empty extension that strips
// the old one, several dots where only the last counts, and a name that is all extension.
TEST(Paths, ChangeExtension) {
  struct Case {
    PathStyle style;
    const char16_t* path;
    const char16_t* ext;
    const char16_t* result;
  };
  const PathStyle kWin = PathStyle::kWindows, kPosix = PathStyle::kPosix;
  const Case cases[] = {
      {kWin, u"C:\\jobs\\PART.NC", u".tap", u"C:\\jobs\\PART.tap"},
      {kWin, u"C:\\jobs\\PART", u".tap", u"C:\\jobs\\PART.tap"},
      {kWin, u"C:\\jobs\\PART.tap", u".tap", u"C:\\jobs\\PART.tap"},
      {kWin, u"C:\\jobs.v2\\PART", u".tap", u"C:\\jobs.v2\\PART.tap"},
      {kWin, u"C:/jobs.v2/PART", u".tap", u"C:/jobs.v2/PART.tap"},
      {kWin, u"C:PART", u".ini", u"C:PART.ini"},
      {kWin, u"D:\\jobs\\PLATE7.NC", u"", u"D:\\jobs\\PLATE7"},
      {kWin, u"a.b.c", u".ini", u"a.b.ini"},
      {kWin, u"dir\\.hidden", u".ini", u"dir\\.ini"},
      {kPosix, u"/home/u/jobs.v2/PART", u".tap", u"/home/u/jobs.v2/PART.tap"},
      {kPosix, u"/opt/tools/Progsep", u".ini", u"/opt/tools/Progsep.ini"},
      {kPosix, u"rel/x.NC", u"", u"rel/x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeExtension(c.path, c.ext, c.style), c.result) << TextToUtf8(c.path);
  }
}

// On Linux a backslash is an ordinary name character. On Windows "D:" ends the folder part just as
// a separator does.
TEST(Paths, FileNameAndJoin) {
  EXPECT_EQ(FileNameOf(u"D:\\jobs\\PLATE7.NC", PathStyle::kWindows), u"PLATE7.NC");
  EXPECT_EQ(FileNameOf(u"D:PLATE7.NC", PathStyle::kWindows), u"PLATE7.NC");
  EXPECT_EQ(FileNameOf(u"/a\\b", PathStyle::kPosix), u"a\\b");
  EXPECT_EQ(JoinPath(u"c:\\temp", u"PLATE7", PathStyle::kWindows), u"c:\\temp\\PLATE7");
  EXPECT_EQ(JoinPath(u"c:\\temp\\", u"PLATE7", PathStyle::kWindows), u"c:\\temp\\PLATE7");
  EXPECT_EQ(JoinPath(u"", u"PLATE7", PathStyle::kWindows), u"\\PLATE7");
  EXPECT_EQ(JoinPath(u"/tmp", u"PLATE7", PathStyle::kPosix), u"/tmp/PLATE7");
}

// Each row gives both results for one path. The folder part keeps its last delimiter, so it joins
// with the file name back into the path. The parent drops the separator.
TEST(Paths, FolderPartAndParentFolder) {
  struct Case {
    PathStyle style;
    const char16_t* path;
    const char16_t* folder_part;
    const char16_t* parent;
  };
  const PathStyle kWin = PathStyle::kWindows, kPosix = PathStyle::kPosix;
  // The parent is empty at a drive root, a bare drive, a leading backslash or a bare name. A UNC
  // path's parent stops at its share. On Linux "/PART" has "/" as its parent.
  const Case cases[] = {
      {kWin, u"C:\\jobs\\PART.NC", u"C:\\jobs\\", u"C:\\jobs"},
      {kWin, u"C:/jobs/a/PART", u"C:/jobs/a/", u"C:/jobs/a"},
      {kWin, u"C:\\PART", u"C:\\", u""},  // a drive's root is made by no one
      {kWin, u"C:PART", u"C:", u""},
      {kWin, u"\\PART", u"\\", u""},
      {kWin, u"\\\\server\\share\\x", u"\\\\server\\share\\", u"\\\\server\\share"},
      {kWin, u"PART", u"", u""},
      {kWin, u"jobs\\PART", u"jobs\\", u"jobs"},
      {kPosix, u"/home/u/PART", u"/home/u/", u"/home/u"},
      {kPosix, u"/PART", u"/", u"/"},
      {kPosix, u"rel/PART", u"rel/", u"rel"},
      {kPosix, u"PART", u"", u""},
      {kPosix, u"a\\b:c", u"", u""},  // neither "\" nor ":" ends a folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPartOf(c.path, c.style), c.folder_part) << TextToUtf8(c.path);
    EXPECT_EQ(ParentFolderOf(c.path, c.style), c.parent) << TextToUtf8(c.path);
  }
}
