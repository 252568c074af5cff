#include "slidemod/m_code_rewrite.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/text.h"
#include "slidemod/m_codes.h"

namespace {

enum class MCode { kOther, kM80, kM81, kM104 };

// Which of the codes the walk looks for |line| is, trimmed. Every one of
// them starts with "M", so most lines are told apart by their first unit.
inline MCode MCodeOf(TextView line) {
  size_t begin = 0;
  size_t end = line.size();
  while (begin < end && line[begin] <= u' ') ++begin;
  if (begin == end || line[begin] != u'M') return MCode::kOther;
  while (line[end - 1] <= u' ') --end;
  const TextView code = line.substr(begin, end - begin);
  if (code == kM80) return MCode::kM80;
  if (code == kM81) return MCode::kM81;
  if (code == kM104) return MCode::kM104;
  return MCode::kOther;
}

// What the walk made of an input line that waits to be handed over.
enum class Fate : uint8_t { kKept = 0, kDropped, kRewritten };

// Lines between two hand-overs, at least; few enough that their text is
// still in the cache when it is written.
constexpr size_t kBatch = 16 * 1024;

}  // namespace

bool RewriteMCodes(const LineList& lines, MCodeResult* result) {
  // The walk as a step-by-step edit of the list would search backwards from
  // every "M80" line and delete from the middle, both quadratic. Instead the
  // fate of each input line is settled in one pass. The only lines a
  // backward search can find are lines kept at result index 1 or higher
  // that still read "M104" (a rewritten "M104 M180" no longer does), and
  // the nearest of them is the last one kept: a stack. No fold reaches
  // above the lowest of them, so every line up there is final and is
  // handed over.
  const size_t count = lines.Count();
  // Input indices, lowest first; a list has fewer than 2^32 lines.
  std::vector<uint32_t> unfolded_m104;
  // The fates of the input lines from first_waiting on, kKept until a fold
  // marks them, so that a kept line costs the walk nothing.
  std::vector<Fate> fates;
  size_t first_waiting = 0;
  bool any_kept = false;
  size_t read_index = 0;

  // Hands over the result lines of the input lines before |end|: runs of
  // kept lines whole.
  auto hand_over = [&](size_t end) {
    size_t i = first_waiting;
    while (i < end) {
      size_t run_end = i;
      while (run_end < end && fates[run_end - first_waiting] == Fate::kKept) ++run_end;
      if (run_end > i && !result->TakeLines(i, run_end)) return false;
      if (run_end == end) break;
      if (fates[run_end - first_waiting] == Fate::kRewritten &&
          !result->TakeText(kM104M180)) {
        return false;
      }
      i = run_end + 1;
    }
    fates.erase(fates.begin(),
                fates.begin() + static_cast<std::ptrdiff_t>(end - first_waiting));
    first_waiting = end;
    return true;
  };
  // Keeps the input line at read_index, which is |code|, as the next
  // result line.
  auto keep_next = [&](MCode code) {
    if (any_kept && code == MCode::kM104) {
      unfolded_m104.push_back(static_cast<uint32_t>(read_index));
    }
    any_kept = true;
    ++read_index;
  };
  while (read_index < count) {
    // A step reads up to three lines.
    if (read_index + 3 > first_waiting + fates.size()) {
      // Hand over only when at least half the waiting lines are final, so
      // that the rest is moved down no more often than lines are handed
      // over.
      const size_t settled = unfolded_m104.empty() ? read_index : unfolded_m104.front();
      if (2 * (settled - first_waiting) >= read_index - first_waiting &&
          !hand_over(settled)) {
        return false;
      }
      fates.resize(read_index - first_waiting + kBatch, Fate::kKept);
    }
    const TextView line = lines.Get(read_index);
    // Most lines are none of the codes, which all start with "M".
    if (!line.empty() && line[0] > u' ' && line[0] != u'M') {
      any_kept = true;
      ++read_index;
      continue;
    }
    const MCode code = MCodeOf(line);
    if (code != MCode::kM80 || unfolded_m104.empty()) {
      keep_next(code);
      continue;
    }
    fates[unfolded_m104.back() - first_waiting] = Fate::kRewritten;
    unfolded_m104.pop_back();
    fates[read_index - first_waiting] = Fate::kDropped;  // the "M80" line
    ++read_index;
    // With the "M80" line last there is no line left to test for "M81", and
    // the walk is over.
    if (read_index < count && MCodeOf(lines.Get(read_index)) == MCode::kM81) {
      fates[read_index - first_waiting] = Fate::kDropped;
      ++read_index;
    }
    // The line that moves up into the place of the removed ones is passed
    // over without being examined, but stays within reach of later searches.
    if (read_index < count) keep_next(MCodeOf(lines.Get(read_index)));
  }
  return hand_over(count);
}

namespace {

// Collects the result as the ids of lines of the walked list.
class ResultIds : public MCodeResult {
 public:
  explicit ResultIds(LineList* lines) : lines_(lines) { ids_.reserve(lines->Count()); }
  bool TakeLines(size_t begin, size_t end) override {
    for (size_t i = begin; i < end; ++i) ids_.push_back(lines_->IdAt(i));
    return true;
  }
  bool TakeText(TextView text) override {
    ids_.push_back(lines_->StoreId(text));
    return true;
  }
  LineList::LineIds TakeIds() { return std::move(ids_); }

 private:
  LineList* lines_;
  LineList::LineIds ids_;
};

}  // namespace

void RewriteMCodes(LineList* lines) {
  ResultIds result(lines);
  RewriteMCodes(*lines, &result);
  lines->ReplaceIds(result.TakeIds());
}
