/*
 * Reads text as a 32-bit integer in steps: ASCII only, leading blanks, a sign, an optional
 * hexadecimal prefix, then a digits-only check before strtoull converts them.
 */
#include "fuzz/number_reference.h"

#include <cerrno>
#include <cstdlib>
#include <string>

std::optional<int32_t> ReferenceInt32(TextView text) {
  // Every character must be ASCII to be part of a number at all.
  std::string ascii;
  for (char16_t c : text) {
    if (c > 127) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  // Only spaces, and only before the sign, are skipped: " -5" reads, "- 5" fails the digit check.
  size_t i = ascii.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (ascii[i] == '+' || ascii[i] == '-') negative = ascii[i++] == '-';
  int base = 10;
  const std::string rest = ascii.substr(i);
  std::string digits = rest;
  for (const char* prefix : {"0x", "0X", "$", "x", "X"}) {
    const std::string p(prefix);
    if (rest.compare(0, p.size(), p) == 0) {
      base = 16;
      digits = rest.substr(p.size());
      break;
    }
  }
  const char* allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
  if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos) {
    return std::nullopt;
  }
  errno = 0;
  const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, base);
  if (errno == ERANGE) return std::nullopt;
  if (base == 16) {
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    // Hexadecimal takes any 32-bit pattern and negation wraps: "$FFFFFFFF" gives -1, "-$1" gives
    // -1.
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  const long long value =
      negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  // Decimal magnitude up to 2147483648 is allowed only so "-2147483648" passes; "2147483648" then
  // fails the INT32_MAX test.
  if (magnitude > 2147483648ull || value < INT32_MIN || value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}
