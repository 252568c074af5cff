#include "dlls/fabrication/post/Cupbits/flag_mask.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// One flag per sucker; a 32-bit mask has room for no more.
constexpr size_t kMaxFlags = 32;

}  // namespace

uint32_t FlagMask(const char* flags) {
  // The host's text is only borrowed: copy it before anything else. Only
  // the first 32 characters count, so only they are copied, into room that
  // needs no allocation: a flag text of any length cannot fail the call.
  char copy_buffer[kMaxFlags];
  size_t length = 0;
  while (flags != nullptr && length < kMaxFlags && flags[length] != '\0') {
    copy_buffer[length] = flags[length];
    ++length;
  }
  const std::string_view copy(copy_buffer, length);
  uint32_t sum = 0;
  for (size_t i = 0; i < copy.size(); ++i) {
    if (copy[i] != '1') continue;
    sum += static_cast<uint32_t>(std::pow(2.0, static_cast<double>(i)));
  }
  return sum;
}

void FormatMask(uint32_t mask, char* buffer) {
  std::snprintf(buffer, kMaskTextSize, "%u", mask);
}
