// An ordered list of text lines, edited by index and loaded or saved whole
// (see text_file.h). The text lives in a few large blocks owned by the list
// and each line is a view into them, so that files of hundreds of megabytes
// load without one allocation per line.
#ifndef ORVO_COMMON_LINE_LIST_H_
#define ORVO_COMMON_LINE_LIST_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/text.h"

/// The encoding a text file was read in, and so is written in again.
enum class TextEncoding { kAnsi, kUtf8, kUtf16LE, kUtf16BE };

class LineList {
 public:
  LineList() = default;
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;
  LineList(LineList&&) = default;
  LineList& operator=(LineList&&) = default;

  size_t Count() const { return lines_.size(); }
  /// The line at |index| (0-based); valid until the line is changed or the
  /// list is cleared.
  TextView Get(size_t index) const { return lines_[index]; }

  /// Replaces the line at |index| by a copy of |text|.
  void Put(size_t index, TextView text) { lines_[index] = Store(text); }
  /// Inserts a copy of |text| at |index| (0..Count()).
  void Insert(size_t index, TextView text);
  /// Removes the line at |index|.
  void Delete(size_t index);
  /// Appends a copy of |text|.
  void Append(TextView text) { lines_.push_back(Store(text)); }
  /// Removes every line and the text behind them; the encoding becomes ANSI.
  void Clear();

  /// Copies |text| into the list's own storage and returns a view of the
  /// copy, valid until Clear. Views of lines of this list stay valid too.
  TextView Store(TextView text);
  /// Replaces every line by |lines|, each of which must view text that this
  /// list stores (a line of it, or a result of Store). Lets a filter build
  /// its result in one pass instead of inserting into the middle.
  void ReplaceLines(std::vector<TextView> lines) { lines_ = std::move(lines); }
  /// The lines, for one-pass readers.
  const std::vector<TextView>& Lines() const { return lines_; }

  TextEncoding encoding() const { return encoding_; }
  void set_encoding(TextEncoding encoding) { encoding_ = encoding; }
  /// The last byte of a UTF-16 file of odd length, or -1; written back after
  /// the last line so that no byte of the file is lost.
  int odd_trailing_byte() const { return odd_trailing_byte_; }
  void set_odd_trailing_byte(int byte) { odd_trailing_byte_ = byte; }

  /// Takes |block| as storage of the list, for lines appended with
  /// AppendStored. Used by the text file loader.
  void AdoptBlock(std::unique_ptr<char16_t[]> block) {
    blocks_.push_back(std::move(block));
  }
  /// Appends |line| without a copy. The text it views must stay as long as
  /// the line is in this list: text this list stores, or a line of a list
  /// that outlives this one (a filter collecting lines of its input).
  void AppendStored(TextView line) { lines_.push_back(line); }
  /// Makes room for |count| more lines.
  void Reserve(size_t count) { lines_.reserve(lines_.size() + count); }

 private:
  std::vector<TextView> lines_;
  std::vector<std::unique_ptr<char16_t[]>> blocks_;
  char16_t* free_ = nullptr;  // unused end of the last block
  size_t free_size_ = 0;
  TextEncoding encoding_ = TextEncoding::kAnsi;
  int odd_trailing_byte_ = -1;
};

#endif  // ORVO_COMMON_LINE_LIST_H_
