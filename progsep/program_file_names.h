// The names of the program files of one run.
#ifndef ORVO_PROGSEP_PROGRAM_FILE_NAMES_H_
#define ORVO_PROGSEP_PROGRAM_FILE_NAMES_H_

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "common/text.h"

/// The most characters a file name can have: 255 on Windows and on the
/// usual Linux file systems.
inline constexpr int32_t kLongestFileName = 255;

/// The number part of a program file's name: |number| in decimal, with "-"
/// in front when negative, padded with leading "0" characters (in front of
/// the sign too) or cut to its first |width| characters, so that it is
/// |width| long; empty when |width| is below 1. A |width| beyond
/// kLongestFileName counts as kLongestFileName: "P" and that many
/// characters already make a name no file can have, so a wider number
/// would fail to save just the same, after padding up to gigabytes.
Text ProgramNumberText(int32_t number, int32_t width);

/// Hands out the file names of one run so that no program replaces another
/// one of the same run: a name given before gets "_2", "_3" and so on
/// appended, the first such name that is still free. Names that differ only
/// in the case of ASCII letters count as alike, as they do on Windows.
class ProgramFileNames {
 public:
  /// Returns |name|, or the distinct name that replaces it when this run
  /// gave |name| already, and records the result as given.
  Text Claim(TextView name);

 private:
  std::unordered_set<Text> given_;                 // upper-cased
  std::unordered_map<Text, int64_t> next_suffix_;  // upper-cased name
};

#endif  // ORVO_PROGSEP_PROGRAM_FILE_NAMES_H_
