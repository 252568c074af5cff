// Figwrap: wraps the positioning runs of an XML NC program, outside its
// "FIGURE" elements, into "<after>" elements, and writes the program back
// over itself or, in test mode, beside itself as ".tap".
#include <cstdint>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/program_main.h"
#include "common/settings_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "figwrap/line_tags.h"
#include "figwrap/tools.h"

namespace {

// The "test" setting; 1 writes the result beside the input as ".tap".
int32_t TestMode = 0;

int64_t LineCount() { return static_cast<int64_t>(Lines.Count()); }

// Follows the figure tags of |line|; a line holding both ends outside.
void FollowFigureTags(TextView line) {
  const LineTags tags = FindLineTags(line);
  if (tags.figure_open > 0) InFigure = true;
  if (tags.figure_close > 0) InFigure = false;
}

}  // namespace

// Walks the lines from the second one on, so that every run has a line
// before it, and hands each line outside a figure to the wrapper.
void WalkLines() {
  while (LineIndex < LineCount()) {
    ++LineIndex;
    if (LineIndex == LineCount()) break;
    FollowFigureTags(Lines.Get(LineIndex));
    if (InFigure) continue;
    const int32_t examined = LineIndex;
    WrapPositionRun();
    // The line that ended a run holds no marker, but it may start a figure,
    // which the walk must not miss.
    if (LineIndex != examined && LineIndex < LineCount()) {
      FollowFigureTags(Lines.Get(LineIndex));
    }
  }
}

int ProgramMain(const std::vector<Text>& args) {
  if (args.empty() || !FileExists(args[0])) return 0;
  const Text& input = args[0];

  std::string error;
  if (!LoadTextFile(input, &Lines.Whole(), &error)) {
    ExitWithRuntimeError(error);
  }
  const SettingsFile settings = SettingsFile::ForExecutable();
  TestMode = settings.ReadInteger(u"common", u"test", 0);

  InFigure = false;
  LineIndex = 0;
  WalkLines();

  const Text output = TestMode == 1 ? ChangeExtension(input, u".tap") : input;
  if (!SaveTextFile(output, Lines.Whole(), &error)) {
    ExitWithRuntimeError(error);
  }
  return 0;
}
