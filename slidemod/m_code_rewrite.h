// The M-code rewrite of an NC program: each "M80" line with an "M104" line
// above it (the first line excluded) is folded into the nearest such line,
// which becomes "M104 M180"; the "M80" line goes, and so does a directly
// following "M81" line.
#ifndef ORVO_SLIDEMOD_M_CODE_REWRITE_H_
#define ORVO_SLIDEMOD_M_CODE_REWRITE_H_

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"
#include "slidemod/m_codes.h"

/// What a line means to the rewrite.
enum class MCode { kOther, kM80, kM81, kM104 };

/// Which of the codes the |size| units at |line| are, trimmed of units of
/// code 32 or less and compared whole and with case. |Unit| is char16_t,
/// or char for the bytes of an encoding in which ASCII bytes are ASCII
/// characters and no others are.
template <typename Unit>
MCode MCodeOfTrimmed(const Unit* line, size_t size);

/// The same, with the common case kept inline: every code starts with "M",
/// so most lines are told apart by their first unit.
template <typename Unit>
inline MCode MCodeOf(const Unit* line, size_t size) {
  if (size == 0) return MCode::kOther;
  const auto first = static_cast<std::make_unsigned_t<Unit>>(line[0]);
  if (first > u' ' && first != u'M') return MCode::kOther;
  // A line of a code alone, with nothing to trim, is common too.
  if (first == u'M' && static_cast<std::make_unsigned_t<Unit>>(line[size - 1]) > u' ') {
    auto is = [&](TextView code) {
      if (size != code.size()) return false;
      for (size_t i = 1; i < code.size(); ++i) {
        if (line[i] != code[i]) return false;
      }
      return true;
    };
    if (is(kM80)) return MCode::kM80;
    if (is(kM81)) return MCode::kM81;
    if (is(kM104)) return MCode::kM104;
    return MCode::kOther;
  }
  return MCodeOfTrimmed(line, size);
}

/// Takes the result of the rewrite in order, piece by piece. Input lines
/// are numbered from 0.
class MCodeResult {
 public:
  virtual ~MCodeResult() = default;
  /// Takes the input lines [begin, end) as they are; returns false to end
  /// the walk (a write that failed).
  virtual bool TakeLines(size_t begin, size_t end) = 0;
  /// Takes |text| in place of the input line |line|; returns false to end
  /// the walk.
  virtual bool TakeRewritten(size_t line, TextView text) = 0;
};

/// The rewrite as a walk that is given the lines one at a time, from the
/// top, and hands its result over as soon as no later fold can change it,
/// so that it can be written while the walk goes on. Time is linear in the
/// number of lines, extra memory a byte for each line that waits for a fold.
class MCodeFolder {
 public:
  explicit MCodeFolder(MCodeResult* result) : result_(result) {}

  /// Takes the next line, which is |code|; returns false when the result
  /// refused what was handed over.
  bool Add(MCode code) {
    if (FateIndex(line_) == fates_.size() && !MakeRoom()) return false;
    const size_t line = line_++;
    switch (step_) {
      case Step::kAny:
        // Most "M80" lines find no "M104" line to fold into: test both at
        // once.
        if ((code == MCode::kM80) & !unfolded_m104_.empty()) {
          fates_[FateIndex(unfolded_m104_.back())] = Fate::kRewritten;
          unfolded_m104_.pop_back();
          fates_[FateIndex(line)] = Fate::kDropped;
          step_ = Step::kAfterFold;
          return true;
        }
        break;
      case Step::kAfterFold:
        if (code == MCode::kM81) {
          fates_[FateIndex(line)] = Fate::kDropped;
          step_ = Step::kAfterM81;
          return true;
        }
        step_ = Step::kAny;
        break;
      case Step::kAfterM81:
        step_ = Step::kAny;
        break;
    }
    // Kept. A line that moved up into the place of removed lines is not
    // examined, but stays within reach of later searches.
    if (any_kept_ & (code == MCode::kM104)) unfolded_m104_.push_back(line);
    any_kept_ = true;
    return true;
  }

  /// The number of lines taken so far.
  size_t lines_taken() const { return line_; }
  /// Whether nothing waits: every line taken so far is handed over, and
  /// the next line, unless it is an "M104" line, is final as it comes.
  bool Idle() const {
    return first_waiting_ == line_ && unfolded_m104_.empty() && step_ == Step::kAny;
  }
  /// Takes the next line, no "M104" line, while Idle(): it is kept as it is,
  /// and the caller writes it itself instead of having it handed over.
  void PassKept() {
    ++line_;
    // The fates ahead are all kKept, so they serve the lines after it.
    ++first_waiting_;
    any_kept_ = true;
  }
  /// Hands over every line taken so far once no fold can reach any of them,
  /// so that the walk becomes Idle(); returns false when it was refused.
  bool HandOverFinal() {
    if (first_waiting_ == line_ || !unfolded_m104_.empty() || step_ != Step::kAny)
      return true;
    return HandOver(line_);
  }

  /// Hands over the rest of the result; returns false when it was refused.
  bool Finish() { return HandOver(line_); }

 private:
  // What the walk made of an input line that waits to be handed over.
  enum class Fate : uint8_t { kKept = 0, kDropped, kRewritten };
  // Where the walk stands: after a fold the next line is tested for "M81"
  // only, and the line that then moves up is kept unexamined.
  enum class Step : uint8_t { kAny, kAfterFold, kAfterM81 };

  // Where the fate of |line|, first_waiting_ or later, is kept.
  size_t FateIndex(size_t line) const { return fates_start_ + (line - first_waiting_); }
  bool MakeRoom();
  bool HandOver(size_t end);

  MCodeResult* result_;
  // The only lines a backward search from an "M80" line can find are
  // lines kept at result index 1 or higher that still read "M104" (a
  // rewritten "M104 M180" no longer does), and the nearest of them is the
  // last one kept: a stack, lowest first. No fold reaches above the lowest,
  // so every line up there is final.
  std::vector<size_t> unfolded_m104_;
  // The fates of the lines from first_waiting_ on, from fates_start_ on:
  // kKept until a fold marks them, so that a kept line costs nothing.
  std::vector<Fate> fates_;
  size_t fates_start_ = 0;
  size_t first_waiting_ = 0;
  size_t line_ = 0;  // the next line's number
  bool any_kept_ = false;
  Step step_ = Step::kAny;
};

/// Walks |lines| with an MCodeFolder; returns false when |result| refused
/// what was handed over.
bool RewriteMCodes(const LineList& lines, MCodeResult* result);

/// The same walk, with the result made the lines of |lines|.
void RewriteMCodes(LineList* lines);

#endif  // ORVO_SLIDEMOD_M_CODE_REWRITE_H_
