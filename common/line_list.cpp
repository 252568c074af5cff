#include "common/line_list.h"

#include <algorithm>
#include <cstring>

namespace {

// Size of the storage blocks for texts added one by one; a larger text gets
// a block of its own.
constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

void LineList::Insert(size_t index, TextView text) {
  TextView stored = Store(text);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), stored);
}

void LineList::Delete(size_t index) {
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

void LineList::Clear() {
  lines_.clear();
  lines_.shrink_to_fit();
  blocks_.clear();
  free_ = nullptr;
  free_size_ = 0;
  encoding_ = TextEncoding::kAnsi;
  odd_trailing_byte_ = -1;
}

TextView LineList::Store(TextView text) {
  if (text.empty()) return TextView();
  if (text.size() > free_size_) {
    size_t size = std::max(kBlockSize, text.size());
    blocks_.emplace_back(new char16_t[size]);
    free_ = blocks_.back().get();
    free_size_ = size;
  }
  char16_t* copy = free_;
  std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
  free_ += text.size();
  free_size_ -= text.size();
  return TextView(copy, text.size());
}
