// Slidemod: folds the "M80" lines of an NC program into the "M104" lines
// above them, in place or into a ".tap" file beside the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi.h"
#include "common/files.h"
#include "common/line_list.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/program_main.h"
#include "common/settings_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "slidemod/byte_rewrite.h"
#include "slidemod/m_code_rewrite.h"

namespace {

/// The NC program file as loaded, line 0 first, where its encoding needs
/// the lines decoded.
LineList Lines;
/// The "test" setting: 1 writes the result to the ".tap" path.
int32_t TestMode = 0;

// Writes the result of the rewrite of Lines as it comes.
class ResultWriter : public MCodeResult {
 public:
  ResultWriter(TextFileWriter* writer, std::string* error)
      : writer_(writer), error_(error) {}
  bool TakeLines(size_t begin, size_t end) override {
    return writer_->WriteLines(Lines, begin, end, error_);
  }
  bool TakeRewritten(size_t, TextView text) override {
    return writer_->WriteLine(text, error_);
  }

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
  MallocBytes bytes;
  size_t size = 0;
  if (!ReadWholeFile(input, &bytes, &size, &error)) ExitWithRuntimeError(error);

  const SettingsFile settings = SettingsFile::ForExecutable();
  if (!settings.CanBeRead(&error)) ExitWithRuntimeError(error);
  TestMode = settings.ReadInteger(u"common", u"test", 0);

  // The result goes to a new file as the walk settles it, and replaces the
  // output only once it is complete, so a failure leaves the output as it
  // was.
  const Text output = TestMode == 1 ? ChangeExtension(input, u".tap") : input;
  const std::string_view file(bytes.get(), size);
  size_t mark_size = 0;
  const TextEncoding encoding = DetectTextEncoding(file, &mark_size);
  TextFileWriter writer(encoding);
  if (!writer.Open(output, Durability::kFlush, &error)) ExitWithRuntimeError(error);
  bool written = false;
  if (encoding == TextEncoding::kUtf8 ||
      (encoding == TextEncoding::kAnsi && AnsiKeepsEveryByte())) {
    written = RewriteMCodesOfBytes(file.substr(mark_size),
                                   [&](std::string_view result) {
                                     return writer.WriteEncoded(result, &error);
                                   }) &&
              writer.Commit(-1, &error);
  } else {
    DecodeTextFile(file, &Lines);
    bytes.reset();
    ResultWriter result(&writer, &error);
    written =
        RewriteMCodes(Lines, &result) && writer.Commit(Lines.odd_trailing_byte(), &error);
  }
  if (!written) ExitWithRuntimeError(error);
  return 0;
}
