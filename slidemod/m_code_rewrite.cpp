#include "slidemod/m_code_rewrite.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// Lines between two hand-overs, at least; few enough that their text is
// still in the cache when it is written.
constexpr size_t kBatch = 16 * 1024;

}  // namespace

template <typename Unit>
MCode MCodeOfTrimmed(const Unit* line, size_t size) {
  auto code_of = [](Unit unit) {
    return static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
  };
  size_t begin = 0;
  while (begin < size && code_of(line[begin]) <= u' ') ++begin;
  while (size > begin && code_of(line[size - 1]) <= u' ') --size;
  auto is = [&](TextView code) {
    if (size - begin != code.size()) return false;
    for (size_t i = 0; i < code.size(); ++i) {
      if (code_of(line[begin + i]) != code[i]) return false;
    }
    return true;
  };
  if (is(kM80)) return MCode::kM80;
  if (is(kM81)) return MCode::kM81;
  if (is(kM104)) return MCode::kM104;
  return MCode::kOther;
}

template MCode MCodeOfTrimmed(const char* line, size_t size);
template MCode MCodeOfTrimmed(const char16_t* line, size_t size);

bool MCodeFolder::MakeRoom() {
  const size_t settled = unfolded_m104_.empty() ? line_ : unfolded_m104_.front();
  if (settled > first_waiting_ && !HandOver(settled)) return false;
  fates_.resize(FateIndex(line_) + kBatch, Fate::kKept);
  return true;
}

bool MCodeFolder::HandOver(size_t end) {
  size_t i = first_waiting_;
  while (i < end) {
    size_t run_end = i;
    while (run_end < end) {
      // Eight kept lines at a time, as one word of zeros.
      if (end - run_end >= 8) {
        uint64_t eight;
        std::memcpy(&eight, &fates_[FateIndex(run_end)], sizeof eight);
        if (eight == 0) {
          run_end += 8;
          continue;
        }
      }
      if (fates_[FateIndex(run_end)] != Fate::kKept) break;
      ++run_end;
    }
    if (run_end > i && !result_->TakeLines(i, run_end)) return false;
    if (run_end == end) break;
    if (fates_[FateIndex(run_end)] == Fate::kRewritten &&
        !result_->TakeRewritten(run_end, kM104M180)) {
      return false;
    }
    i = run_end + 1;
  }
  const size_t handed_end = FateIndex(end);
  first_waiting_ = end;
  if (end == line_) {
    // Nothing waits: the fates start afresh, those ahead being kKept.
    std::fill(fates_.begin(), fates_.begin() + static_cast<std::ptrdiff_t>(handed_end),
              Fate::kKept);
    fates_start_ = 0;
  } else {
    fates_start_ = handed_end;
    // Those handed over go once they are half of all, so that the rest is
    // moved no more often than lines are handed over.
    if (2 * fates_start_ >= fates_.size()) {
      fates_.erase(fates_.begin(),
                   fates_.begin() + static_cast<std::ptrdiff_t>(fates_start_));
      fates_start_ = 0;
    }
  }
  return true;
}

bool RewriteMCodes(const LineList& lines, MCodeResult* result) {
  MCodeFolder folder(result);
  const size_t count = lines.Count();
  for (size_t i = 0; i < count; ++i) {
    const TextView line = lines.Get(i);
    if (!folder.Add(MCodeOf(line.data(), line.size()))) return false;
  }
  return folder.Finish();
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
  bool TakeRewritten(size_t, TextView text) override {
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
