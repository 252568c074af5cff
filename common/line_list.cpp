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

void LineList::AdoptAndSplit(std::unique_ptr<char16_t[]> block, size_t size) {
  const char16_t* text = block.get();
  // Count first, so that the line vector is allocated once at its size.
  size_t breaks = 0;
  for (size_t i = 0; i < size; ++i) {
    char16_t c = text[i];
    if (c == u'\n' || (c == u'\r' && (i + 1 == size || text[i + 1] != u'\n'))) {
      ++breaks;
    }
  }
  lines_.reserve(lines_.size() + breaks + 1);
  size_t start = 0;
  for (size_t i = 0; i < size; ++i) {
    char16_t c = text[i];
    if (c != u'\n' && c != u'\r') continue;
    lines_.emplace_back(text + start, i - start);
    if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Text after the last line end is a line of its own; a line end at the
  // very end opens no further line.
  if (start < size) lines_.emplace_back(text + start, size - start);
  blocks_.push_back(std::move(block));
}
