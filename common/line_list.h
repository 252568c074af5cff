// An ordered list of text lines, edited by index and loaded or saved whole
// (see text_file.h). A loaded file is one UTF-16 block holding the lines'
// texts back to back, without their line ends, and a table of 32-bit
// offsets where each line starts; a line ends where the next one starts.
// Edits do not copy lines: a second table, made at the first edit, lists
// the lines in their new order by id, and texts put in by an edit are
// stored in blocks of their own and reached through a table of views.
#ifndef ORVO_COMMON_LINE_LIST_H_
#define ORVO_COMMON_LINE_LIST_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "common/large_memory.h"
#include "common/text.h"

/// The encoding a text file was read in, and so is written in again.
enum class TextEncoding { kAnsi, kUtf8, kUtf16LE, kUtf16BE };

class LineList;

/// The lines of a LineList as views, for range-for loops and one-pass
/// readers; valid while the list is not changed.
class LineRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TextView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TextView;

    Iterator() = default;
    Iterator(const LineList* list, size_t index) : list_(list), index_(index) {}
    TextView operator*() const;
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++index_;
      return old;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    const LineList* list_ = nullptr;
    size_t index_ = 0;
  };

  explicit LineRange(const LineList* list) : list_(list) {}
  Iterator begin() const { return Iterator(list_, 0); }
  Iterator end() const;
  size_t size() const;

 private:
  const LineList* list_;
};

class LineList {
 public:
  /// Names the text of one line of this list: a line as loaded, or a text
  /// the list stores or views. Ids stay valid until Clear, whatever edits
  /// are made, so a one-pass filter can build its result from them.
  using LineId = uint32_t;
  /// Ids in the order of a list's lines.
  using LineIds = std::vector<LineId, LargeAllocator<LineId>>;

  LineList() = default;
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;
  LineList(LineList&&) = default;
  LineList& operator=(LineList&&) = default;

  size_t Count() const { return ordered_ ? order_.size() : loaded_count_; }
  /// The line at |index| (0-based); valid until the list is cleared.
  TextView Get(size_t index) const { return TextOf(IdAt(index)); }

  /// Replaces the line at |index| by a copy of |text|.
  void Put(size_t index, TextView text);
  /// Inserts a copy of |text| at |index| (0..Count()).
  void Insert(size_t index, TextView text);
  /// Removes the line at |index|.
  void Delete(size_t index);
  /// Appends a copy of |text|.
  void Append(TextView text) { AppendId(StoreId(text)); }
  /// Removes every line and the text behind them; the encoding becomes ANSI.
  void Clear();

  /// Copies |text| into the list's own storage and returns a view of the
  /// copy, valid until Clear. Views of lines of this list stay valid too.
  TextView Store(TextView text) { return CopyIntoBlocks(text); }
  /// Replaces every line by |lines|: each must view text that this list
  /// stores (a line of it, or a result of Store) or a line of a list that
  /// outlives this one.
  void ReplaceLines(const std::vector<TextView>& lines);
  void ReplaceLines(LineRange lines);
  /// The lines, for one-pass readers.
  LineRange Lines() const { return LineRange(this); }

  /// The id of the line at |index|.
  LineId IdAt(size_t index) const {
    return ordered_ ? order_[index] : static_cast<LineId>(index);
  }
  /// Whether |id| names a line as loaded, whose text lies within
  /// LoadedText.
  static bool IsLoaded(LineId id) { return (id & kViewed) == 0; }
  /// The text that |id| names.
  TextView TextOf(LineId id) const {
    return (id & kViewed) != 0 ? viewed_[id & ~kViewed] : Loaded(id);
  }
  /// Stores a copy of |text| and returns its id.
  LineId StoreId(TextView text);
  /// Replaces every line by the lines that |ids| name, in that order: the
  /// way a one-pass filter hands over its result without copying a line.
  void ReplaceIds(LineIds ids);
  /// Appends the line that |id| names.
  void AppendId(LineId id);

  TextEncoding encoding() const { return encoding_; }
  void set_encoding(TextEncoding encoding) { encoding_ = encoding; }
  /// The last byte of a UTF-16 file of odd length, or -1; written back after
  /// the last line so that no byte of the file is lost.
  int odd_trailing_byte() const { return odd_trailing_byte_; }
  void set_odd_trailing_byte(int byte) { odd_trailing_byte_ = byte; }

  /// Appends |line| without a copy. The text it views must stay as long as
  /// the line is in this list: text this list stores, or a line of a list
  /// that outlives this one (a filter collecting lines of its input).
  void AppendStored(TextView line) { AppendId(ViewId(line)); }
  /// Makes room for |count| more lines.
  void Reserve(size_t count);

  /// The loaded text, every loaded line back to back, and where each starts:
  /// the line of id i is [starts[i], starts[i + 1]), and LoadedSize() units
  /// in all. For the hot loops of a save or a filter, which may read a whole
  /// block of units at a time; only for lists of fewer than 2^32 code units
  /// of loaded text (see LoadedTextIsSmall).
  const char16_t* LoadedText() const { return text_.get(); }
  const uint32_t* LoadedStarts() const { return starts_.get(); }
  size_t LoadedSize() const { return loaded_count_ > 0 ? starts_[loaded_count_] : 0; }
  bool LoadedTextIsSmall() const { return wraps_.empty(); }

  /// Filled by the text file loader (text_file.cpp).
  class Loader;

 private:
  // Ids with this bit name an entry of |viewed_|; the others a loaded line.
  static constexpr LineId kViewed = LineId{1} << 31;

  TextView Loaded(LineId id) const {
    size_t begin = starts_[id];
    size_t end = starts_[id + 1];
    if (!wraps_.empty()) {
      begin += HighPart(id);
      end += HighPart(id + 1);
    }
    return TextView(text_.get() + begin, end - begin);
  }
  // The bits above the 32 kept in |starts_| of the start of line |id|.
  size_t HighPart(LineId id) const;
  // Makes |order_| list the lines, so that they can be edited.
  void MakeOrdered();
  // An id for a view of text that must outlive the line.
  LineId ViewId(TextView text);
  // Copies |text| into |blocks_|.
  TextView CopyIntoBlocks(TextView text);

  // The loaded lines: |loaded_count_| lines whose starts are |starts_|
  // (|loaded_count_| + 1 entries, the low 32 bits of each), within |text_|.
  // Line ids at which the start's upper bits grow by one, for texts of
  // 2^32 code units and more.
  std::unique_ptr<char16_t[], MallocDeleter> text_;
  std::unique_ptr<uint32_t[], MallocDeleter> starts_;
  size_t loaded_count_ = 0;
  std::vector<LineId> wraps_;

  // The order of the lines once edited: the lines are the texts their ids
  // name. Until then (ordered_ false) they are the loaded lines in order.
  bool ordered_ = false;
  LineIds order_;
  // Texts of stored copies and of views of other lists' lines.
  std::vector<TextView> viewed_;
  std::vector<std::unique_ptr<char16_t[]>> blocks_;
  char16_t* free_ = nullptr;  // unused end of the last block
  size_t free_size_ = 0;

  TextEncoding encoding_ = TextEncoding::kAnsi;
  int odd_trailing_byte_ = -1;
};

/// Builds the loaded lines of a list: text is written behind the last
/// line's text and EndLine ends a line there. Meant for the text file
/// loader, which writes into the room it is given directly.
class LineList::Loader {
 public:
  /// Empties |lines| and prepares for about |units| code units of text and
  /// |lines_hint| lines.
  Loader(LineList* lines, size_t units, size_t lines_hint);
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  /// Room for |units| code units plus |slack| behind them that the caller
  /// may scribble on; valid until the next call of Room.
  char16_t* Room(size_t units, size_t slack);
  /// Room for |count| more line ends.
  void RoomForLines(size_t count);
  /// Makes room for |count| lines in all, when the caller knows better.
  void ExpectLines(size_t count);
  /// Makes the text written up to |end| (a pointer into the last room) part
  /// of the current line.
  void Wrote(const char16_t* end) {
    size_ = static_cast<size_t>(end - list_->text_.get());
  }
  /// Ends the current line at the text written so far.
  void EndLine() {
    ++count_;
    list_->starts_[count_] = static_cast<uint32_t>(size_);
    if ((size_ >> 32) > list_->wraps_.size()) NoteWrap();
  }
  /// Ends the last line if it holds text, and hands the lines to the list.
  void Finish();
  /// Lines ended so far.
  size_t count() const { return count_; }

 private:
  void NoteWrap();

  LineList* list_;
  size_t size_ = 0;  // code units of text written
  size_t capacity_ = 0;
  size_t count_ = 0;  // lines ended
  size_t lines_capacity_ = 0;
};

inline TextView LineRange::Iterator::operator*() const { return list_->Get(index_); }
inline LineRange::Iterator LineRange::end() const {
  return Iterator(list_, list_->Count());
}
inline size_t LineRange::size() const { return list_->Count(); }

#endif  // ORVO_COMMON_LINE_LIST_H_
