/*
 * Holds the lines as loaded, in one UTF-16 block with a table of 32-bit starts, until the first
 * edit turns the order into a vector of ids. Edited texts are copied into blocks that never move
 * and are named by their index in |viewed_| with the kViewed bit set, so views and ids stay valid
 * until Clear. ReplaceLines maps views back to loaded ids where it can. The Loader grows |text_|
 * and |starts_| with realloc before Finish hands them to the list.
 */
#include "common/line_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/large_memory.h"

namespace {

// Size of the storage blocks for texts added one by one; a larger text gets
// a block of its own.
constexpr size_t kBlockSize = 64 * 1024;

// Grows the malloc'ed array |p| to |count| elements; realloc can move a
// large array by remapping its pages instead of copying them.
template <typename T, typename D>
void Regrow(std::unique_ptr<T[], D>* p, size_t count) {
  // Release before reset: realloc has already freed or reused the old block, so letting reset free
  // it would free it twice.
  if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
  void* grown = std::realloc(p->get(), count * sizeof(T));
  if (grown == nullptr) throw std::bad_alloc();
  p->release();
  p->reset(static_cast<T*>(grown));
  AdviseLargeMemory(grown, count * sizeof(T));
}

}  // namespace

size_t LineList::HighPart(LineId id) const {
  // |wraps_| is sorted, so counting its entries at or below |id| gives how many times 2^32 was
  // passed; e.g. wraps_ {7} gives 1 << 32 for id 7 and 0 for id 6.
  size_t wraps = static_cast<size_t>(std::upper_bound(wraps_.begin(), wraps_.end(), id) -
                                     wraps_.begin());
  return wraps << 32;
}

void LineList::MakeOrdered() {
  if (ordered_) return;
  order_.resize(loaded_count_);
  for (size_t i = 0; i < loaded_count_; ++i) order_[i] = static_cast<LineId>(i);
  ordered_ = true;
}

void LineList::Put(size_t index, TextView text) {
  LineId id = StoreId(text);
  MakeOrdered();
  order_[index] = id;
}

void LineList::Insert(size_t index, TextView text) {
  LineId id = StoreId(text);
  MakeOrdered();
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(index), id);
}

void LineList::Delete(size_t index) {
  MakeOrdered();
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(index));
}

void LineList::AppendId(LineId id) {
  MakeOrdered();
  order_.push_back(id);
}

void LineList::Reserve(size_t count) {
  MakeOrdered();
  order_.reserve(order_.size() + count);
}

void LineList::Clear() {
  text_.reset();
  starts_.reset();
  loaded_count_ = 0;
  wraps_ = std::vector<LineId>();
  ordered_ = false;
  order_ = LineIds();
  viewed_ = std::vector<TextView>();
  blocks_.clear();
  free_ = nullptr;
  free_size_ = 0;
  encoding_ = TextEncoding::kAnsi;
  odd_trailing_byte_ = -1;
}

TextView LineList::CopyIntoBlocks(TextView text) {
  if (text.empty()) return TextView();
  // A text that does not fit starts a new block, and the rest of the current one is abandoned;
  // e.g. 70000 units get a block of exactly 70000, leaving no room.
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

LineList::LineId LineList::ViewId(TextView text) {
  // The index must stay below the kViewed bit, or it would overlap that bit in the id.
  if (viewed_.size() >= kViewed) throw std::bad_alloc();
  viewed_.push_back(text);
  return static_cast<LineId>(viewed_.size() - 1) | kViewed;
}

LineList::LineId LineList::StoreId(TextView text) { return ViewId(CopyIntoBlocks(text)); }

void LineList::ReplaceIds(LineIds ids) {
  order_ = std::move(ids);
  ordered_ = true;
}

void LineList::ReplaceLines(const std::vector<TextView>& lines) {
  // A view of a loaded line becomes that line's id again; the loaded lines
  // mostly come in their order, so the line after the last one found is
  // tried before a search.
  LineIds ids;
  ids.reserve(lines.size());
  const char16_t* text = text_.get();
  const size_t size = loaded_count_ > 0 ? starts_[loaded_count_] +
                                              HighPart(static_cast<LineId>(loaded_count_))
                                        : 0;
  LineId next = 0;
  for (TextView line : lines) {
    LineId id = 0;
    bool found = false;
    // Only views pointing into the loaded text can be loaded lines; others, such as another list's
    // lines, become views.
    if (size > 0 && line.data() >= text && line.data() <= text + size) {
      if (next < loaded_count_ && Loaded(next).data() == line.data() &&
          Loaded(next).size() == line.size()) {
        id = next;
        found = true;
      } else {
        // The first line that starts at or after the view.
        LineId low = 0, high = static_cast<LineId>(loaded_count_);
        while (low < high) {
          LineId middle = low + (high - low) / 2;
          if (Loaded(middle).data() < line.data()) {
            low = middle + 1;
          } else {
            high = middle;
          }
        }
        // Data and size must both match: an empty line shares its start with the next line, so a
        // view of that next line may land on the empty one and is then kept as a view, still
        // naming the right text.
        if (low < loaded_count_ && Loaded(low).data() == line.data() &&
            Loaded(low).size() == line.size()) {
          id = low;
          found = true;
        }
      }
    }
    if (found) {
      next = id + 1;
    } else {
      id = ViewId(line);
    }
    ids.push_back(id);
  }
  ReplaceIds(std::move(ids));
}

void LineList::ReplaceLines(LineRange lines) {
  std::vector<TextView> views(lines.begin(), lines.end());
  ReplaceLines(views);
}

// ------------------------------------------------------------------ Loader

LineList::Loader::Loader(LineList* lines, size_t units, size_t lines_hint)
    : list_(lines) {
  list_->Clear();
  capacity_ = units + 64;
  Regrow(&list_->text_, capacity_);
  lines_capacity_ = lines_hint + 16;
  Regrow(&list_->starts_, lines_capacity_ + 1);
  list_->starts_[0] = 0;
}

char16_t* LineList::Loader::Room(size_t units, size_t slack) {
  size_t needed = size_ + units + slack;
  if (needed > capacity_) {
    // Grows by at least half; e.g. capacity 100, size 90 and Room(20, 8) need 118, so the new
    // capacity is 150.
    capacity_ = std::max(needed, capacity_ + capacity_ / 2);
    Regrow(&list_->text_, capacity_);
  }
  return list_->text_.get() + size_;
}

void LineList::Loader::RoomForLines(size_t count) {
  if (count_ + count <= lines_capacity_) return;
  // Line ids at or above kViewed would read as entries of |viewed_|.
  if (count_ + count >= kViewed) throw std::bad_alloc();
  lines_capacity_ = std::max(count_ + count, lines_capacity_ + lines_capacity_ / 2);
  Regrow(&list_->starts_, lines_capacity_ + 1);
}

void LineList::Loader::ExpectLines(size_t count) {
  // A guess beyond what ids can name is cut: the file may have fewer lines.
  count = std::min<size_t>(count, kViewed - 1);
  if (count <= lines_capacity_) return;
  lines_capacity_ = count;
  Regrow(&list_->starts_, lines_capacity_ + 1);
}

void LineList::Loader::NoteWrap() {
  // This is a loop because one long line may cross more than one 2^32 boundary, and each crossing
  // records the id whose start it raised.
  while ((size_ >> 32) > list_->wraps_.size()) {
    list_->wraps_.push_back(static_cast<LineId>(count_));
  }
}

void LineList::Loader::Finish() {
  // Text written after the last EndLine is an unterminated last line; the comparison includes the
  // upper bits of the start.
  if (size_ > list_->starts_[count_] + list_->HighPart(static_cast<LineId>(count_))) {
    RoomForLines(1);
    EndLine();
  }
  list_->loaded_count_ = count_;
}
