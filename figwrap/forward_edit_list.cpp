#include "figwrap/forward_edit_list.h"

#include <utility>

TextView ForwardEditList::Get(size_t index) const {
  if (index < settled_.size()) return settled_[index];
  return list_.Get(index - settled_.size() + next_);
}

void ForwardEditList::Put(size_t index, TextView text) {
  const TextView stored = list_.Store(text);
  if (index < settled_.size()) {
    settled_[index] = stored;
    return;
  }
  SettleTo(index);
  ++next_;  // the old line is dropped
  settled_.push_back(stored);
}

void ForwardEditList::Insert(size_t index, TextView text) {
  const TextView stored = list_.Store(text);
  if (index < settled_.size()) {
    settled_.insert(settled_.begin() + index, stored);
    return;
  }
  SettleTo(index);
  settled_.push_back(stored);
}

LineList &ForwardEditList::Whole() {
  if (settled_.empty() && next_ == 0) return list_;
  SettleTo(Count());
  list_.ReplaceLines(std::move(settled_));
  settled_ = std::vector<TextView>();
  next_ = 0;
  return list_;
}

void ForwardEditList::SettleTo(size_t index) {
  if (settled_.capacity() == 0) settled_.reserve(list_.Count());
  if (settled_.size() >= index) return;
  const size_t count = index - settled_.size();
  const auto from = list_.Lines().begin() + next_;
  settled_.insert(settled_.end(), from, from + count);
  next_ += count;
}
