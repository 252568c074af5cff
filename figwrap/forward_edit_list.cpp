#include "figwrap/forward_edit_list.h"

#include <utility>

TextView ForwardEditList::Get(size_t index) const {
  if (!editing_) return list_.Get(index);
  if (index < settled_.size()) return settled_[index];
  return unsettled_[index - settled_.size()];
}

void ForwardEditList::Put(size_t index, TextView text) {
  PutStored(index, list_.Store(text));
}

void ForwardEditList::Insert(size_t index, TextView text) {
  InsertStored(index, list_.Store(text));
}

void ForwardEditList::PutStored(size_t index, TextView stored) {
  StartEditing();
  if (index < settled_.size()) {
    settled_[index] = stored;
    return;
  }
  SettleTo(index);
  unsettled_.pop_front();  // the old line
  settled_.push_back(stored);
}

void ForwardEditList::InsertStored(size_t index, TextView stored) {
  StartEditing();
  if (index < settled_.size()) {
    settled_.insert(settled_.begin() + static_cast<std::ptrdiff_t>(index), stored);
    return;
  }
  SettleTo(index);
  settled_.push_back(stored);
}

void ForwardEditList::InsertShared(size_t index, const Text& text) {
  auto found = shared_.find(text);
  if (found == shared_.end()) found = shared_.emplace(text, list_.Store(text)).first;
  InsertStored(index, found->second);
}

LineList& ForwardEditList::Whole() {
  shared_.clear();
  if (!editing_) return list_;
  SettleTo(Count());
  list_.ReplaceLines(std::move(settled_));
  settled_ = std::vector<TextView>();
  unsettled_ = std::deque<TextView>();
  editing_ = false;
  return list_;
}

void ForwardEditList::StartEditing() {
  if (editing_) return;
  editing_ = true;
  const std::vector<TextView>& lines = list_.Lines();
  unsettled_.assign(lines.begin(), lines.end());
  list_.ReplaceLines(std::vector<TextView>());
  // Room for the lines and for a good many insertions, so that the vector
  // is seldom copied; room that stays unused is never touched.
  settled_.reserve(unsettled_.size() + unsettled_.size() / 2 + 16);
}

void ForwardEditList::SettleTo(size_t index) {
  while (settled_.size() < index) {
    settled_.push_back(unsettled_.front());
    unsettled_.pop_front();
  }
}
