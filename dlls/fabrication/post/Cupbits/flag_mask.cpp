#include "flag_mask.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// One flag per sucker; a 32-bit mask has room for no more.
constexpr size_t kMaxFlags = 32;

}  // namespace

uint32_t FlagMask(const char* flags) {
  // The host's text is only borrowed: take a copy before anything else.
  std::string copy = flags ? flags : "";
  if (copy.size() > kMaxFlags) copy.resize(kMaxFlags);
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
