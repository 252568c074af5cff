#include "progsep/program_file_names.h"

#include <algorithm>
#include <cstddef>

Text ProgramNumberText(int32_t number, int32_t width) {
  if (width < 1) return Text();
  const size_t length = static_cast<size_t>(std::min(width, kLongestFileName));
  Text digits = IntToText(number);
  if (digits.size() < length) {
    return Text(length - digits.size(), u'0') + digits;
  }
  digits.resize(length);
  return digits;
}

Text ProgramFileNames::Claim(TextView name) {
  Text key = UpperCaseAscii(name);
  if (given_.insert(key).second) return Text(name);
  // Each name keeps the next suffix to try, so that a name given a
  // thousand times costs no search through the suffixes already used.
  int64_t& suffix = next_suffix_.try_emplace(std::move(key), 2).first->second;
  for (;;) {
    Text candidate = Text(name) + u'_' + IntToText(suffix++);
    if (given_.insert(UpperCaseAscii(candidate)).second) return candidate;
  }
}
