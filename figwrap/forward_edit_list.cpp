#include "figwrap/forward_edit_list.h"

#include <functional>
#include <utility>

LineList& ForwardEditList::StartOver() {
  next_input_ = 0;
  settled_ = 0;
  head_ = 0;
  size_ = 0;
  ++edits_;
  return input_;
}

TextView ForwardEditList::Get(size_t index) const {
  const size_t position = index - settled_;
  if (position < size_) return At(position).view();
  return input_.Get(next_input_ + (position - size_));
}

void ForwardEditList::Put(size_t index, TextView text) {
  const size_t position = index - settled_;
  ++edits_;
  HoldAtLeast(position + 1);
  CopyInto(&At(position), text);
}

void ForwardEditList::Insert(size_t index, TextView text) {
  const size_t position = index - settled_;
  ++edits_;
  HoldAtLeast(position);
  PushBack();
  // Walk the new slot from the back to |position|; a walk inserts at the
  // back, so this seldom moves anything.
  for (size_t at = size_ - 1; at > position; --at) std::swap(At(at), At(at - 1));
  CopyInto(&At(position), text);
}

void ForwardEditList::SettleBefore(size_t index) {
  while (settled_ < index && size_ > 0) {
    Line& line = At(0);
    sink_->Take(line.view());
    line.copied = false;
    head_ = (head_ + 1) & (lines_.size() - 1);
    --size_;
    ++settled_;
  }
  // The untouched input lines go straight from the input.
  while (settled_ < index) {
    sink_->Take(input_.Get(next_input_++));
    ++settled_;
  }
}

void ForwardEditList::HoldAtLeast(size_t count) {
  while (size_ < count) PushBack().input = input_.Get(next_input_++);
}

ForwardEditList::Line& ForwardEditList::PushBack() {
  if (size_ == lines_.size()) {
    // Twice the ring, the held lines in order from its start; a copy's text
    // moves with it.
    std::vector<Line> grown(2 * lines_.size());
    for (size_t i = 0; i < size_; ++i) grown[i] = std::move(At(i));
    lines_ = std::move(grown);
    head_ = 0;
  }
  Line& line = At(size_++);
  line.copied = false;
  return line;
}

void ForwardEditList::CopyInto(Line* line, TextView text) {
  // A copy kept on the heap stays where it is when its line moves in the
  // ring, so a view of it stays valid through the Put or Insert that takes
  // it; only a text that views the very copy it replaces needs other room.
  constexpr size_t kHeapRoom = 16;
  const std::less_equal<const char16_t*> not_after;
  const char16_t* const own = line->copy.data();
  const bool own_text =
      not_after(own, text.data()) && not_after(text.data(), own + line->copy.size());
  Text& room = own_text ? spare_ : line->copy;
  if (room.capacity() < kHeapRoom) room.reserve(kHeapRoom);
  room.assign(text);
  if (own_text) std::swap(spare_, line->copy);
  line->copied = true;
}
