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

// Follows the figure tags of the line at |index|; a line holding both ends
// outside.
void FollowFigureTags(int32_t index) {
  const LineTags tags = TagsAt(index);
  if (tags.figure_open > 0) InFigure = true;
  if (tags.figure_close > 0) InFigure = false;
}

}  // namespace

// Walks the lines from the second one on, so that every run has a line
// before it, and hands each line outside a figure to the wrapper. Only the
// line before the one examined can still change, so every line in front of
// it is settled.
void WalkLines() {
  while (LineIndex < LineCount()) {
    ++LineIndex;
    if (LineIndex == LineCount()) break;
    Lines.SettleBefore(static_cast<size_t>(LineIndex - 1));
    FollowFigureTags(LineIndex);
    if (InFigure) continue;
    const int32_t examined = LineIndex;
    WrapPositionRun();
    // The line that ended a run holds no marker, but it may start a figure,
    // which the walk must not miss.
    if (LineIndex != examined && LineIndex < LineCount()) {
      FollowFigureTags(LineIndex);
    }
  }
  Lines.SettleBefore(Lines.Count());
}

namespace {

// Writes the settled lines to the output file. After a failure it only
// keeps the first error, so that the walk still runs to its end and shows
// every message that it would show before the save.
class OutputSink : public LineSink {
 public:
  explicit OutputSink(TextFileWriter* writer) : writer_(writer) {}

  void Open(const Text& path, Durability durability) {
    ok_ = writer_->Open(path, durability, &error_);
  }
  void Take(TextView line) override {
    if (ok_) ok_ = writer_->WriteLine(line, &error_);
  }
  bool Commit(int odd_trailing_byte) {
    if (ok_) ok_ = writer_->Commit(odd_trailing_byte, &error_);
    return ok_;
  }
  const std::string& error() const { return error_; }

 private:
  TextFileWriter* writer_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace

int ProgramMain(const std::vector<Text>& args) {
  if (args.empty() || !FileExists(args[0])) return 0;
  const Text& input = args[0];

  std::string error;
  if (!LoadTextFile(input, &Lines.StartOver(), &error)) {
    ExitWithRuntimeError(error);
  }
  const SettingsFile settings = SettingsFile::ForExecutable();
  if (!settings.CanBeRead(&error)) ExitWithRuntimeError(error);
  TestMode = settings.ReadInteger(u"common", u"test", 0);

  // The result goes to a new file as the walk settles it, and replaces the
  // output only once it is complete, so a failure leaves the output as it
  // was, as when the lines were written after the walk.
  const Text output = TestMode == 1 ? ChangeExtension(input, u".tap") : input;
  // Written over the input, the result must survive a crash whole; a
  // ".tap" file can be made again from the input.
  const Durability durability = TestMode == 1 ? Durability::kNoFlush : Durability::kFlush;
  const LineList& loaded = Lines.input();
  bool written = false;
  {
    TextFileWriter writer(loaded.encoding());
    OutputSink sink(&writer);
    sink.Open(output, durability);
    Lines.set_sink(&sink);
    InFigure = false;
    LineIndex = 0;
    WalkLines();
    written = sink.Commit(loaded.odd_trailing_byte());
    if (!written) error = sink.error();
  }
  if (!written) ExitWithRuntimeError(error);
  return 0;
}
