#include "parameter/key_compare.h"

char16_t FoldCase(char16_t c) {
  auto lower = [](unsigned value) { return static_cast<char16_t>(value); };
  unsigned u = c;
  if (u >= 0x41 && u <= 0x5A) return lower(u + 0x20);  // A-Z
  if (u < 0xC0) return c;
  // Latin-1: À-Þ except the multiplication sign; ß has no capital here and
  // stays as it is.
  if (u <= 0xDE) return u == 0xD7 ? c : lower(u + 0x20);
  if (u < 0x100) return c;
  if (u <= 0x17F) {
    // Latin Extended-A pairs capital and small letter side by side; the
    // dotted and dotless i, ĸ, ŉ and ſ have no partner of their own.
    if (u == 0x130 || u == 0x131 || u == 0x138 || u == 0x149 || u == 0x17F) {
      return c;
    }
    if (u == 0x178) return lower(0xFF);  // Ÿ
    bool capital_is_odd = (u >= 0x139 && u <= 0x148) || u >= 0x179;
    bool is_capital = ((u & 1) == 1) == capital_is_odd;
    return is_capital ? lower(u + 1) : c;
  }
  if (u >= 0x391 && u <= 0x3AB && u != 0x3A2) return lower(u + 0x20);  // Greek
  if (u == 0x3C2) return lower(0x3C3);                                 // final sigma
  if (u >= 0x386 && u <= 0x38F) {
    switch (u) {
      case 0x386:
        return lower(0x3AC);
      case 0x388:
        return lower(0x3AD);
      case 0x389:
        return lower(0x3AE);
      case 0x38A:
        return lower(0x3AF);
      case 0x38C:
        return lower(0x3CC);
      case 0x38E:
        return lower(0x3CD);
      case 0x38F:
        return lower(0x3CE);
      default:
        return c;
    }
  }
  if (u >= 0x400 && u <= 0x40F) return lower(u + 0x50);  // Cyrillic Ѐ-Џ
  if (u >= 0x410 && u <= 0x42F) return lower(u + 0x20);  // Cyrillic А-Я
  if (u == 0x1E9E) return lower(0xDF);                   // capital ß
  return c;
}
