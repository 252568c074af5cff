// Slidemod: folds the "M80" lines of an NC program into the "M104" lines
// above them, in place or into a ".tap" file beside the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/line_list.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/program_main.h"
#include "common/settings_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "slidemod/m_code_rewrite.h"

namespace {

/// The NC program file as loaded, line 0 first.
LineList Lines;
/// The "test" setting: 1 writes the result to the ".tap" path.
int32_t TestMode = 0;

// Writes the result of the rewrite as it comes.
class ResultWriter : public MCodeResult {
 public:
  ResultWriter(TextFileWriter* writer, std::string* error)
      : writer_(writer), error_(error) {}
  bool TakeLines(size_t begin, size_t end) override {
    return writer_->WriteLines(Lines, begin, end, error_);
  }
  bool TakeText(TextView text) override { return writer_->WriteLine(text, error_); }

 private:
  TextFileWriter* writer_;
  std::string* error_;
};

}  // namespace

int ProgramMain(const std::vector<Text>& args) {
  // Without an existing input there is nothing to do, and nothing is said.
  if (args.empty() || args[0].empty() || !FileExists(args[0])) return 0;
  const Text& input = args[0];

  std::string error;
  if (!LoadTextFile(input, &Lines, &error)) ExitWithRuntimeError(error);

  const SettingsFile settings = SettingsFile::ForExecutable();
  if (!settings.CanBeRead(&error)) ExitWithRuntimeError(error);
  TestMode = settings.ReadInteger(u"common", u"test", 0);

  // The result goes to a new file as the walk settles it, and replaces the
  // output only once it is complete, so a failure leaves the output as it
  // was.
  const Text output = TestMode == 1 ? ChangeExtension(input, u".tap") : input;
  TextFileWriter writer(Lines.encoding());
  ResultWriter result(&writer, &error);
  const bool written = writer.Open(output, Durability::kFlush, &error) &&
                       RewriteMCodes(Lines, &result) &&
                       writer.Commit(Lines.odd_trailing_byte(), &error);
  if (!written) ExitWithRuntimeError(error);
  return 0;
}
