// Slidemod: folds the "M80" lines of an NC program into the "M104" lines
// above them, in place or into a ".tap" file beside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi.h"
#include "common/file_identity.h"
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

// Bytes read at a time.
constexpr size_t kPieceSize = 256 * 1024;

// Whether |output| names the file |input| names.
bool IsSameFile(const Text& input, const Text& output) {
  FileIdentity input_identity;
  FileIdentity output_identity;
  return output == input ||
         (GetFileIdentity(input, &input_identity) &&
          GetFileIdentity(output, &output_identity) && input_identity == output_identity);
}

// Rewrites the file |input|, open in |reader|, into |output|. On failure
// returns false with |error| filled, and |output| is left as it was.
bool Rewrite(const Text& input, const Text& output, FileReader* reader,
             std::string* error) {
  // The file is read as the result is written, in pieces, unless the result
  // replaces it: a folder that refuses a temporary file has it written in
  // place, which would cut short what is still to be read.
  const bool whole = IsSameFile(input, output);
  MallocBytes bytes;
  size_t size = 0;
  if (whole) {
    if (!ReadRest(reader, &bytes, &size, error)) return false;
  } else {
    bytes.reset(static_cast<char*>(std::malloc(kPieceSize)));
    if (!bytes) throw std::bad_alloc();
    const int64_t got = reader->ReadFully(bytes.get(), kPieceSize, error);
    if (got < 0) return false;
    size = static_cast<size_t>(got);
  }
  size_t mark_size = 0;
  const TextEncoding encoding =
      DetectTextEncoding(std::string_view(bytes.get(), size), &mark_size);
  TextFileWriter writer(encoding);
  if (!writer.Open(output, Durability::kFlush, error)) return false;
  if (encoding == TextEncoding::kUtf8 ||
      (encoding == TextEncoding::kAnsi && AnsiKeepsEveryByte())) {
    // The bytes as they are read, without the decoded lines.
    ByteRewriter rewriter(
        [&](std::string_view result) { return writer.WriteEncoded(result, error); });
    std::string_view piece(bytes.get() + mark_size, size - mark_size);
    while (!piece.empty()) {
      if (!rewriter.Feed(piece)) return false;
      if (whole) break;
      const int64_t got = reader->ReadFully(bytes.get(), kPieceSize, error);
      if (got < 0) return false;
      piece = std::string_view(bytes.get(), static_cast<size_t>(got));
    }
    return rewriter.Finish() && writer.Commit(-1, error);
  }
  if (whole) {
    DecodeTextFile(std::string_view(bytes.get(), size), &Lines);
    bytes.reset();
  } else if (!LoadTextFile(input, &Lines, error)) {
    return false;
  }
  ResultWriter result(&writer, error);
  return RewriteMCodes(Lines, &result) && writer.Commit(Lines.odd_trailing_byte(), error);
}

}  // namespace

int ProgramMain(const std::vector<Text>& args) {
  // Without an existing input there is nothing to do, and nothing is said.
  if (args.empty() || args[0].empty() || !FileExists(args[0])) return 0;
  const Text& input = args[0];

  std::string error;
  FileReader reader;
  if (!reader.Open(input, &error)) ExitWithRuntimeError(error);

  const SettingsFile settings = SettingsFile::ForExecutable();
  if (!settings.CanBeRead(&error)) ExitWithRuntimeError(error);
  TestMode = settings.ReadInteger(u"common", u"test", 0);

  // The result goes to a new file as the rewrite settles it, and replaces
  // the output only once it is complete, so a failure leaves the output as
  // it was.
  const Text output = TestMode == 1 ? ChangeExtension(input, u".tap") : input;
  if (!Rewrite(input, output, &reader, &error)) ExitWithRuntimeError(error);
  return 0;
}
