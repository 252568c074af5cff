/*
 * Parses a 32-bit integer in one pass: blanks, sign, base prefix, then digits summed in 64 bits
 * against a limit set by base and sign.
 */
#include "common/number.h"

namespace {

// Gives the digit's value, or -1 when it is out of range for |base|. For example, 'A' is refused
// in base 10.
int DigitValue(char16_t c, int base) {
  int value = -1;
  if (c >= u'0' && c <= u'9')
    value = c - u'0';
  else if (c >= u'a' && c <= u'f')
    value = c - u'a' + 10;
  else if (c >= u'A' && c <= u'F')
    value = c - u'A' + 10;
  return value < base ? value : -1;
}

}  // namespace

bool ParseInt32(TextView text, int32_t* value) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    base = 16;
    i += 1;
  } else if (i + 1 < text.size() && text[i] == u'0' &&
             (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return false;
  // Decimal may reach 2147483648 when negative; hexadecimal fills 32 bits.
  const uint64_t limit =
      base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i], base);
    if (digit < 0) return false;
    magnitude = magnitude * base + static_cast<uint64_t>(digit);
    // This check runs after each digit, so the 64-bit sum stays far from overflowing.
    if (magnitude > limit) return false;
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  // Negating in unsigned arithmetic wraps around. "-2147483648" gives 0x80000000, which is
  // INT32_MIN, and "-$1" gives 0xFFFFFFFF, which is -1.
  if (negative) bits = 0u - bits;
  *value = static_cast<int32_t>(bits);
  return true;
}
