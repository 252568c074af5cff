#include "slidemod/byte_rewrite.h"

#include <cstddef>
#include <cstdint>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "slidemod/m_code_rewrite.h"

namespace {

// One line of the text: its bytes [begin, end) without the line end, and
// where the next line starts.
struct ByteLine {
  const char* begin;
  const char* end;
  const char* next;
  // Whether the line ends in CR LF, so that its bytes up to |next| are
  // already as a save writes them.
  bool EndsInCrLf() const { return next - end == 2; }
};

// Goes through the lines of a text, which end at CR, LF or CR LF as when
// the file is loaded as lines. The line ends of 64 bytes at a time are
// found at once, as bits, so that a file of very short lines costs a few
// instructions a line and few mispredicted branches.
class LineCursor {
 public:
  LineCursor(const char* text, const char* limit)
      : line_(text), block_(text), limit_(limit) {
    if (block_ < limit_) FindEnds();
  }

  // The next line into |*line|; false after the last.
  bool Next(ByteLine* line) {
    while (ends_ == 0) {
      if (limit_ - block_ <= kBlock) {
        // A last line without a line end.
        if (line_ >= limit_) return false;
        *line = ByteLine{line_, limit_, limit_};
        line_ = limit_;
        return true;
      }
      block_ += kBlock;
      FindEnds();
    }
    const char* end = block_ + __builtin_ctzll(ends_);
    ends_ &= ends_ - 1;
    const char* next = end + 1;
    if (*end == '\r' && next < limit_ && *next == '\n') ++next;
    *line = ByteLine{line_, end, next};
    line_ = next;
    return true;
  }

 private:
  static constexpr ptrdiff_t kBlock = 64;

  // Sets a bit in |ends_| for every line end of the block: every CR, and
  // every LF but one that follows a CR.
  void FindEnds() {
    uint64_t cr = 0;
    uint64_t lf = 0;
    const ptrdiff_t size = limit_ - block_ < kBlock ? limit_ - block_ : kBlock;
#if defined(__SSE2__)
    if (size == kBlock) {
      for (int i = 0; i < 4; ++i) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(block_ + 16 * i));
        cr |= static_cast<uint64_t>(static_cast<uint16_t>(
                  _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))))
              << (16 * i);
        lf |= static_cast<uint64_t>(static_cast<uint16_t>(
                  _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))))
              << (16 * i);
      }
    } else
#endif
    {
      for (ptrdiff_t i = 0; i < size; ++i) {
        cr |= static_cast<uint64_t>(block_[i] == '\r') << i;
        lf |= static_cast<uint64_t>(block_[i] == '\n') << i;
      }
    }
    ends_ = cr | (lf & ~((cr << 1) | cr_carry_));
    cr_carry_ = cr >> 63;
  }

  const char* line_;   // where the next line starts
  const char* block_;  // the bytes |ends_| covers
  const char* const limit_;
  uint64_t ends_ = 0;      // line ends in the block not yet passed
  uint64_t cr_carry_ = 0;  // 1 when the last block ended in CR
};

// Writes the result as the folder hands it over, reading the lines handed
// over a second time from where the last hand-over stopped.
class ByteResult : public MCodeResult {
 public:
  ByteResult(std::string_view text, const WriteResultBytes& write)
      : lines_(text.data(), text.data() + text.size()), write_(write) {}

  bool TakeLines(size_t begin, size_t end) override {
    SkipTo(begin);
    // Runs of lines that end in CR LF go out as they are, in one piece.
    const char* run = nullptr;
    const char* run_end = nullptr;
    for (; next_line_ < end; ++next_line_) {
      ByteLine line{};
      lines_.Next(&line);
      if (run == nullptr) run = line.begin;
      if (line.EndsInCrLf()) {
        run_end = line.next;
        continue;
      }
      if (!Write(run, line.end) || !write_("\r\n")) return false;
      run = nullptr;
    }
    return run == nullptr || Write(run, run_end);
  }

  bool TakeRewritten(size_t line, TextView text) override {
    SkipTo(line + 1);
    // The codes are ASCII, which the encoding writes as itself.
    rewritten_.assign(text.begin(), text.end());
    rewritten_ += "\r\n";
    return write_(rewritten_);
  }

 private:
  // Moves past the lines before |line|, which the result leaves out.
  void SkipTo(size_t line) {
    ByteLine skipped{};
    for (; next_line_ < line; ++next_line_) lines_.Next(&skipped);
  }
  bool Write(const char* begin, const char* end) {
    return write_(std::string_view(begin, static_cast<size_t>(end - begin)));
  }

  LineCursor lines_;
  size_t next_line_ = 0;  // the number of the line lines_ gives next
  const WriteResultBytes& write_;
  std::string rewritten_;  // the bytes of the last rewritten line
};

}  // namespace

bool RewriteMCodesOfBytes(std::string_view text, const WriteResultBytes& write) {
  ByteResult result(text, write);
  MCodeFolder folder(&result);
  LineCursor lines(text.data(), text.data() + text.size());
  ByteLine line{};
  while (lines.Next(&line)) {
    if (!folder.Add(MCodeOf(line.begin, static_cast<size_t>(line.end - line.begin)))) {
      return false;
    }
  }
  return folder.Finish();
}
