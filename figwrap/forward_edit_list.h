// A line list edited from front to back in one pass, that hands each line
// on as soon as the editor says that it is final. A walk that edits as it
// goes thus stays linear in the file and holds no more than the input and a
// few edited lines, where inserting into the middle of a LineList line by
// line would grow with the square of the file, and collecting the result
// would double it.
#ifndef ORVO_FIGWRAP_FORWARD_EDIT_LIST_H_
#define ORVO_FIGWRAP_FORWARD_EDIT_LIST_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"

/// Where a ForwardEditList hands the lines that are final.
class LineSink {
 public:
  virtual ~LineSink() = default;
  /// Takes the next line of the result; |line| is valid during the call.
  virtual void Take(TextView line) = 0;
};

/// The lines of a LineList with Count, Get, Put and Insert meaning what they
/// mean on the list itself, for every line from the first one not yet
/// settled on. SettleBefore hands the lines in front of an index to the
/// sink, in order; they can be neither read nor edited afterwards.
class ForwardEditList {
 public:
  ForwardEditList() = default;
  ForwardEditList(const ForwardEditList&) = delete;
  ForwardEditList& operator=(const ForwardEditList&) = delete;

  /// Forgets every line edited or settled so far and returns the input, to
  /// be loaded before the edits begin.
  LineList& StartOver();
  const LineList& input() const { return input_; }
  /// Where settled lines go; must be set before the first one is settled.
  void set_sink(LineSink* sink) { sink_ = sink; }

  /// The number of lines, the settled ones included.
  size_t Count() const { return settled_ + size_ + (input_.Count() - next_input_); }
  /// The line at |index|, which must not be settled yet. The view is valid
  /// until the next edit or settling.
  TextView Get(size_t index) const;
  /// Replaces the line at |index| by a copy of |text|.
  void Put(size_t index, TextView text);
  /// Inserts a copy of |text| at |index|, from the first unsettled line up
  /// to Count().
  void Insert(size_t index, TextView text);

  /// Hands every line in front of |index| to the sink.
  void SettleBefore(size_t index);
  /// The number of lines handed to the sink.
  size_t settled() const { return settled_; }
  /// Counts every Put, Insert and StartOver, so that a reader can tell
  /// whether what it learnt of a line may have changed.
  uint64_t edits() const { return edits_; }

 private:
  // A line in front of the input lines still untouched: a line of the
  // input, or an edited copy kept in |copy|, whose room is used again for
  // later lines so that editing allocates nothing once it runs.
  struct Line {
    TextView input;
    Text copy;
    bool copied = false;
    TextView view() const { return copied ? TextView(copy) : input; }
  };

  Line& At(size_t position) { return lines_[(head_ + position) & (lines_.size() - 1)]; }
  const Line& At(size_t position) const {
    return lines_[(head_ + position) & (lines_.size() - 1)];
  }
  // Moves input lines in until |count| lines are held.
  void HoldAtLeast(size_t count);
  // Adds an empty slot at the back of the held lines and returns it.
  Line& PushBack();
  // Copies |text| into |line|, also where |text| views the line's own copy.
  void CopyInto(Line* line, TextView text);

  LineList input_;
  size_t next_input_ = 0;  // the first input line not yet held or settled
  size_t settled_ = 0;
  uint64_t edits_ = 0;
  LineSink* sink_ = nullptr;
  // The held lines, between the settled ones and the untouched input, as a
  // ring of a power-of-two size.
  std::vector<Line> lines_ = std::vector<Line>(8);
  size_t head_ = 0;
  size_t size_ = 0;
  Text spare_;  // room for a copy of a text that views a held copy
};

#endif  // ORVO_FIGWRAP_FORWARD_EDIT_LIST_H_
