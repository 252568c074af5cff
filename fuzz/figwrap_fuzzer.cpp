// Figwrap's walk on any input, against the step-by-step in-place walk kept
// beside the program: the same lines, and "something goes wrong" shown as
// often.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/line_list.h"
#include "common/text_file.h"
#include "figwrap/forward_edit_list.h"
#include "figwrap/tools.h"
#include "figwrap/wrap_oracle.h"
#include "fuzz/fuzz_check.h"

namespace {

// Catches what the code writes on standard error while it runs.
class StderrCapture {
 public:
  StderrCapture() {
    static const int memory = memfd_create("figwrap-fuzz-stderr", 0);
    FUZZ_CHECK(memory >= 0);
    memory_ = memory;
    FUZZ_CHECK(ftruncate(memory_, 0) == 0);
    FUZZ_CHECK(lseek(memory_, 0, SEEK_SET) == 0);
    saved_ = dup(STDERR_FILENO);
    dup2(memory_, STDERR_FILENO);
  }
  ~StderrCapture() { Restore(); }

  std::string Text() {
    Restore();
    std::string text(static_cast<size_t>(lseek(memory_, 0, SEEK_END)), '\0');
    FUZZ_CHECK(pread(memory_, text.data(), text.size(), 0) ==
               static_cast<ssize_t>(text.size()));
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  int memory_ = -1;
  int saved_ = -1;
};

// Keeps the lines that the walk settles.
class Collector : public LineSink {
 public:
  explicit Collector(LineList* lines) : lines_(lines) {}
  void Take(TextView line) override { lines_->Append(line); }

 private:
  LineList* lines_;
};

int CountMessages(const std::string& err) {
  const std::string_view message = "something goes wrong\n";
  int count = 0;
  for (size_t at = err.find(message); at != std::string::npos;
       at = err.find(message, at + message.size())) {
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Loaded afresh for every input, as a second walk in one process would.
  DecodeTextFile(bytes, &Lines.StartOver());
  LineList result;
  Collector collector(&result);
  Lines.set_sink(&collector);
  LineIndex = 0;
  InFigure = false;
  int messages = 0;
  {
    StderrCapture capture;
    WalkLines();
    messages = CountMessages(capture.Text());
  }

  LineList literal;
  DecodeTextFile(bytes, &literal);
  const int literal_messages = WrapFiguresInPlace(&literal);
  FUZZ_CHECK_EQ(result.Count(), literal.Count());
  for (size_t i = 0; i < result.Count(); ++i)
    FUZZ_CHECK_EQ(result.Get(i), literal.Get(i));
  FUZZ_CHECK_EQ(messages, literal_messages);
  return 0;
}
