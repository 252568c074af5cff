#include "slidemod/byte_rewrite.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "slidemod/m_code_rewrite.h"
#include "slidemod/m_codes.h"

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLittleEndian = true;
#else
constexpr bool kLittleEndian = false;
#endif

// A code of up to four ASCII characters and its length as one number, the
// first character in the low byte as a little-endian load puts it.
constexpr uint64_t KeyOf(TextView code) {
  uint64_t key = 0;
  for (size_t i = code.size(); i-- > 0;) key = key << 8 | code[i];
  return key | uint64_t{code.size()} << 32;
}
constexpr uint64_t kM80Key = KeyOf(kM80);
constexpr uint64_t kM81Key = KeyOf(kM81);
constexpr uint64_t kM104Key = KeyOf(kM104);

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
  LineCursor() = default;
  LineCursor(const char* text, const char* limit)
      : line_(text), block_(text), limit_(limit) {
    if (block_ < limit_) FindEnds();
  }

  // Where the next line starts.
  const char* position() const { return line_; }

  // Moves past up to |most| lines as long as they end in CR LF, whose
  // bytes then need no change; returns how many.
  size_t SkipCrLfLines(size_t most) {
    size_t skipped = 0;
    while (skipped < most) {
      if (ends_ == 0) {
        if (limit_ - block_ <= kBlock) break;
        block_ += kBlock;
        FindEnds();
        continue;
      }
      const unsigned at = static_cast<unsigned>(__builtin_ctzll(ends_));
      if (((crlf_ >> at) & 1) == 0) break;
      ends_ &= ends_ - 1;
      line_ = block_ + at + 2;
      ++skipped;
    }
    return skipped;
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
    const uint64_t lf_after_block =
        size == kBlock && block_ + kBlock < limit_ && block_[kBlock] == '\n';
    crlf_ = cr & ((lf >> 1) | (lf_after_block << 63));
  }

  const char* line_ = nullptr;   // where the next line starts
  const char* block_ = nullptr;  // the bytes |ends_| covers
  const char* limit_ = nullptr;
  uint64_t ends_ = 0;      // line ends in the block not yet passed
  uint64_t crlf_ = 0;      // the CRs of the block that an LF follows
  uint64_t cr_carry_ = 0;  // 1 when the last block ended in CR
};

// Which code the line [begin, end) is, where the four bytes from |begin| on
// may be read. A line without blanks around it is a code only when it is
// one whole, in four bytes or fewer; those are compared at once, as a
// number, without a branch that depends on the line: lines of the codes
// and others come in no order a processor could predict.
inline MCode MCodeOfBytes(const char* begin, const char* end) {
  const size_t size = static_cast<size_t>(end - begin);
  if (size == 0) return MCode::kOther;
  if (static_cast<unsigned char>(begin[0]) <= ' ' ||
      static_cast<unsigned char>(end[-1]) <= ' ') {
    return MCodeOfTrimmed(begin, size);
  }
  if (size > 4) return MCode::kOther;
  static constexpr uint32_t kKeep[5] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF};
  uint32_t head;
  std::memcpy(&head, begin, sizeof head);
  const uint64_t key = (uint64_t{head} & kKeep[size]) | uint64_t{size} << 32;
  return static_cast<MCode>((key == kM80Key) * static_cast<int>(MCode::kM80) +
                            (key == kM81Key) * static_cast<int>(MCode::kM81) +
                            (key == kM104Key) * static_cast<int>(MCode::kM104));
}

// Writes the result as the folder hands it over, reading the lines handed
// over a second time from where the last hand-over stopped.
class ByteResult : public MCodeResult {
 public:
  explicit ByteResult(WriteResultBytes write) : write_(std::move(write)) {}

  // Reads the lines from |data| + position() on, up to |limit|, until End.
  void Begin(const char* data, const char* limit) {
    lines_ = LineCursor(data + position_, limit);
    limit_ = limit;
  }
  // Moves on to line |line|, which starts at |start|, past lines that were
  // written without being handed over.
  void MoveTo(size_t line, const char* start) {
    next_line_ = line;
    lines_ = LineCursor(start, limit_);
  }
  void End(const char* data) {
    position_ = static_cast<size_t>(lines_.position() - data);
  }
  // Where the next line to read starts, between End and Begin.
  size_t position() const { return position_; }
  void MoveBack(size_t bytes) { position_ -= bytes; }

  bool Write(const char* begin, const char* end) {
    return Write(std::string_view(begin, static_cast<size_t>(end - begin)));
  }
  bool Write(std::string_view bytes) { return bytes.empty() || write_(bytes); }

  bool TakeLines(size_t begin, size_t end) override {
    SkipTo(begin);
    // Runs of lines that end in CR LF go out as they are, in one piece.
    const char* run = lines_.position();
    while (next_line_ < end) {
      next_line_ += lines_.SkipCrLfLines(end - next_line_);
      if (next_line_ == end) break;
      // A line with another end gets a CR LF.
      ByteLine line{};
      lines_.Next(&line);
      ++next_line_;
      if (!Write(run, line.end) || !Write("\r\n")) return false;
      run = lines_.position();
    }
    return Write(run, lines_.position());
  }

  bool TakeRewritten(size_t line, TextView text) override {
    SkipTo(line + 1);
    // The codes are ASCII, which the encoding writes as itself.
    rewritten_.assign(text.begin(), text.end());
    rewritten_ += "\r\n";
    return Write(rewritten_);
  }

 private:
  // Moves past the lines before |line|, which the result leaves out.
  void SkipTo(size_t line) {
    ByteLine skipped{};
    for (; next_line_ < line; ++next_line_) lines_.Next(&skipped);
  }

  WriteResultBytes write_;
  LineCursor lines_;
  const char* limit_ = nullptr;
  size_t position_ = 0;    // of the line numbered next_line_, in the bytes held
  size_t next_line_ = 0;   // the number of the line lines_ gives next
  std::string rewritten_;  // the bytes of the last rewritten line
};

}  // namespace

// The bytes from the first line not yet written on are held, and walked up
// to the last whole line; the rest waits for the next piece.
class ByteRewriter::Walk {
 public:
  explicit Walk(WriteResultBytes write) : result_(std::move(write)), folder_(&result_) {}

  bool Feed(std::string_view bytes) {
    // With nothing held, the piece is walked where it lies.
    if (held_.empty()) return Go(bytes, false);
    held_.append(bytes.data(), bytes.size());
    return Go(held_, false);
  }
  bool Finish() { return Go(held_, true); }

 private:
  // Walks the lines of |bytes|, which are the bytes held and those given
  // after them.
  bool Go(std::string_view bytes, bool at_end) {
    const char* data = bytes.data();
    const char* limit = data + bytes.size();
    result_.Begin(data, limit);
    LineCursor lines(data + walked_, limit);
    ByteLine line{};
    bool ok = true;
    // While nothing waits for a fold, kept lines are written as they are
    // walked, in runs, without being handed over and read a second time.
    const char* run = nullptr;  // the first byte of the run not yet written
    const char* run_end = nullptr;
    size_t run_lines = 0;
    auto write_run = [&] {
      if (run_lines == 0) return true;
      const bool written = result_.Write(run, run_end);
      result_.MoveTo(folder_.lines_taken(), run_end);
      run_lines = 0;
      return written;
    };
    while (ok && lines.Next(&line)) {
      // A line without its end, or whose CR may yet be followed by an LF,
      // is only whole at the end.
      if (!at_end && line.next == limit &&
          (line.end == limit || (*line.end == '\r' && line.end + 1 == limit))) {
        break;
      }
      const MCode code =
          kLittleEndian && limit - line.begin >= 4
              ? MCodeOfBytes(line.begin, line.end)
              : MCodeOf(line.begin, static_cast<size_t>(line.end - line.begin));
      walked_ = static_cast<size_t>(line.next - data);
      if (code != MCode::kM104 && folder_.Idle()) {
        folder_.PassKept();
        if (run_lines++ == 0) run = line.begin;
        run_end = line.next;
        if (!line.EndsInCrLf()) {
          // A line with another end gets a CR LF.
          ok = result_.Write(run, line.end) && result_.Write("\r\n");
          run = line.next;
        }
        continue;
      }
      ok = write_run() && folder_.Add(code) && folder_.HandOverFinal();
    }
    ok = ok && write_run();
    if (ok && at_end) ok = folder_.Finish();
    result_.End(data);
    // What is written is not needed again.
    const size_t written = result_.position();
    if (data == held_.data()) {
      held_.erase(0, written);
    } else {
      held_.assign(data + written, bytes.size() - written);
    }
    walked_ -= written;
    result_.MoveBack(written);
    return ok;
  }

  ByteResult result_;
  MCodeFolder folder_;
  std::string held_;
  size_t walked_ = 0;  // where the first line not yet walked starts in held_
};

ByteRewriter::ByteRewriter(WriteResultBytes write) : walk_(new Walk(std::move(write))) {}
ByteRewriter::~ByteRewriter() = default;
bool ByteRewriter::Feed(std::string_view bytes) { return walk_->Feed(bytes); }
bool ByteRewriter::Finish() { return walk_->Finish(); }

bool RewriteMCodesOfBytes(std::string_view text, const WriteResultBytes& write) {
  ByteRewriter rewriter(write);
  return rewriter.Feed(text) && rewriter.Finish();
}
