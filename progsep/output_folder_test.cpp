/*
 * Checks the output folder path against a table of machine folders and inputs in both path styles,
 * and the default machine folder of each style.
 */
#include "progsep/output_folder.h"

#include <gtest/gtest.h>

TEST(OutputFolderPath, JoinsMachineDirWithInputNameWithoutExtension) {
  struct Case {
    PathStyle style;
    TextView machine_dir;
    TextView input;
    TextView folder;
  };
  // The rows show several rules: a trailing separator of the style is not doubled, and an empty
  // machine folder still yields a leading separator. Only the last dot of the file name starts the
  // extension, a dot in a folder name is left alone, and an input that is only an extension leaves
  // the bare machine folder.
  const Case cases[] = {
      {PathStyle::kWindows, u"c:\\temp", u"D:\\jobs\\PLATE7.NC", u"c:\\temp\\PLATE7"},
      {PathStyle::kWindows, u"c:\\temp\\", u"D:PLATE7.NC", u"c:\\temp\\PLATE7"},
      {PathStyle::kWindows, u"", u"PLATE7.NC", u"\\PLATE7"},
      {PathStyle::kWindows, u"e:\\out", u"D:\\jobs.v2\\PLATE", u"e:\\out\\PLATE"},
      {PathStyle::kWindows, u"e:\\out", u"D:\\a.b.NC", u"e:\\out\\a.b"},
      // Only the platform's own separator at the end of "machinedir" counts.
      {PathStyle::kWindows, u"c:/temp/", u"D:\\jobs\\PLATE7.NC", u"c:/temp/\\PLATE7"},
      {PathStyle::kWindows, u"c:\\temp\\", u".NC", u"c:\\temp\\"},
      {PathStyle::kPosix, u"/tmp", u"/home/jobs/PLATE7.NC", u"/tmp/PLATE7"},
      {PathStyle::kPosix, u"/tmp/", u"PLATE7.NC", u"/tmp/PLATE7"},
      {PathStyle::kPosix, u"", u"PLATE7.NC", u"/PLATE7"},
      {PathStyle::kPosix, u"/tmp\\", u"PLATE7.NC", u"/tmp\\/PLATE7"},
  };
  for (const Case& c : cases) {
    // Streaming the input names the failing row.
    EXPECT_EQ(OutputFolderPath(c.machine_dir, c.input, c.style), c.folder)
        << TextToUtf8(c.input);
  }
}

TEST(DefaultMachineDir, IsTheTemporaryFolderOfEachPlatform) {
  EXPECT_EQ(DefaultMachineDir(PathStyle::kWindows), u"c:\\temp");
  EXPECT_EQ(DefaultMachineDir(PathStyle::kPosix), u"/tmp");
}
