// A line list edited from front to back in one pass. Replacing a line or
// inserting one at or behind the last place edited costs no more than
// moving that place forward, so a walk that edits as it goes stays linear
// in the file, where inserting into the middle of a LineList line by line
// would grow with the square of it.
#ifndef ORVO_FIGWRAP_FORWARD_EDIT_LIST_H_
#define ORVO_FIGWRAP_FORWARD_EDIT_LIST_H_

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"

/// The lines of a LineList with Count, Get, Put and Insert meaning what they
/// mean on the list itself. Edits in front of the last insertion point are
/// still right, only slower.
class ForwardEditList {
 public:
  ForwardEditList() = default;
  ForwardEditList(const ForwardEditList&) = delete;
  ForwardEditList& operator=(const ForwardEditList&) = delete;

  /// The number of lines.
  size_t Count() const {
    return editing_ ? settled_.size() + unsettled_.size() : list_.Count();
  }
  /// The line at |index|; valid until the list is cleared.
  TextView Get(size_t index) const;
  /// Replaces the line at |index| by a copy of |text|.
  void Put(size_t index, TextView text);
  /// Inserts a copy of |text| at |index| (0..Count()).
  void Insert(size_t index, TextView text);

  /// Copies |text| into the list's storage and returns a view of the copy,
  /// which PutStored and InsertStored take as often as needed.
  TextView Store(TextView text) { return list_.Store(text); }
  /// Put and Insert for a view of text that this list stores (a result of
  /// Store, or a line of the list), which is taken without a copy.
  void PutStored(size_t index, TextView stored);
  void InsertStored(size_t index, TextView stored);
  /// Insert for a text that recurs: equal texts inserted this way share
  /// one copy, for as long as the list is not handed out Whole.
  void InsertShared(size_t index, const Text& text);

  /// The plain list with every edit made so far in it, for loading and
  /// saving; editing may go on afterwards.
  LineList& Whole();

 private:
  // Moves lines to |settled_| until |index| lines are settled.
  void SettleTo(size_t index);
  void StartEditing();

  // While editing, the lines as edited are |settled_| followed by
  // |unsettled_|, and the list itself holds no lines, so that each line's
  // view is kept once: |unsettled_| gives back its memory as it empties.
  // Otherwise both are empty and the list holds the lines.
  LineList list_;
  std::vector<TextView> settled_;
  std::deque<TextView> unsettled_;
  bool editing_ = false;
  // The copies that InsertShared made. Forgotten by Whole, since whoever
  // takes the list whole may clear it and with it the copies.
  std::unordered_map<Text, TextView> shared_;
};

#endif  // ORVO_FIGWRAP_FORWARD_EDIT_LIST_H_
