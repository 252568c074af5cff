/*
 * Checks FlagMask on flag texts at its edges, including null and the 32-character limit, and
 * FormatMask on masks up to the largest.
 */
#include "dlls/fabrication/post/Cupbits/flag_mask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct MaskCase {
  const char* flags;  // null: the host handed a null text
  uint32_t mask;
};

TEST(FlagMask, SetsBitIWhereCharacterIIsOne) {
  const std::string ones_32(32, '1');
  const std::string ones_40(40, '1');
  // With only character 31 set, the mask is 2^31, the top bit: 2147483648.
  const std::string top_bit = std::string(31, '0') + "1";
  // A '1' at index 32 lies past the limit and is dropped, which gives 0.
  const std::string past_32 = std::string(32, '0') + "1";
  // Row "1a1 1" sets bits 0, 2 and 4: 1 + 4 + 16 = 21.
  const MaskCase cases[] = {
      {"1011", 13},
      {"1", 1},
      {"01", 2},
      {"10", 1},
      {"", 0},
      {nullptr, 0},
      {top_bit.c_str(), 2147483648u},
      {ones_32.c_str(), 4294967295u},
      // Only the first 32 characters count.
      {ones_40.c_str(), 4294967295u},
      {past_32.c_str(), 0},
      // Anything but "1" is a "0" that keeps its position; no trimming.
      {"1a1 1", 21},
      {" 1", 2},
      {"1\xb1"
       "1",
       5},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(FlagMask(c.flags), c.mask) << (c.flags ? c.flags : "(null)");
  }
}

TEST(FormatMask, WritesUnsignedDecimalWithoutPadding) {
  const struct {
    uint32_t mask;
    const char* text;
  } cases[] = {
      {0, "0"}, {13, "13"}, {2147483648u, "2147483648"}, {4294967295u, "4294967295"}};
  for (const auto& c : cases) {
    char buffer[kMaskTextSize];
    // Filling the buffer with 'x' first shows that FormatMask writes its own terminating null.
    std::memset(buffer, 'x', sizeof buffer);
    FormatMask(c.mask, buffer);
    EXPECT_STREQ(buffer, c.text);
  }
}

}  // namespace
