/*
 * UTF-16 helpers shared by the tools: ASCII-only case changes, trimming, 1-based search, and UTF-8
 * conversion in both directions. Decoding keeps each byte of an invalid sequence as an unpaired
 * surrogate U+DC80..U+DCFF, and encoding writes those back as the same bytes, so a byte string
 * survives the round trip. Runs of ASCII take a fast path through WidenAscii and NarrowAscii,
 * which move 16 units at a time where SSE2 is enabled. DecodeUtf8Into can hold back a sequence cut
 * at the end of a piece, so a file can be decoded in pieces.
 */
#include "common/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

Text UpperCaseAscii(TextView text) {
  Text result(text);
  for (char16_t& c : result) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
  }
  return result;
}

Text LowerCaseAscii(TextView text) {
  Text result(text);
  for (char16_t& c : result) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
  return result;
}

TextView TrimView(TextView text) {
  // Every unit up to 32 counts as blank, so tabs, CR, LF and NUL are trimmed as well.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return text.substr(begin, end - begin);
}

int Pos(TextView needle, TextView haystack, int from) {
  // An empty needle, or a start before position 1, returns 0 as not found.
  if (needle.empty() || from < 1) return 0;
  size_t start = static_cast<size_t>(from) - 1;
  // Worked example: Pos(u"b", u"abc", 2) starts at index 1, finds "b" there and returns 2.
  if (start >= haystack.size()) return 0;
  size_t found = haystack.find(needle, start);
  return found == TextView::npos ? 0 : static_cast<int>(found) + 1;
}

Text IntToText(int64_t value) { return AsciiToText(std::to_string(value)); }

Text AsciiToText(std::string_view text) { return Text(text.begin(), text.end()); }

std::string TextToUtf8(TextView text) {
  // Three bytes per unit is the most needed: a lone unit takes at most 3 bytes, and a surrogate
  // pair of two units takes 4.
  std::string out(text.size() * 3, '\0');
  out.resize(EncodeUtf8Into(text, out.data()));
  return out;
}

size_t EncodeUtf8Into(TextView text, char* out) {
  char* start = out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c < 0x80) {
      // NarrowAscii copies the whole ASCII run at once and returns at least 1, because text[i] is
      // ASCII. The -1 offsets the loop's ++i.
      const size_t ascii = NarrowAscii(text.substr(i), out);
      out += ascii;
      i += ascii - 1;
      continue;
    }
    // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      // An undecodable byte kept by Utf8ToText: give it back as it was.
      *out++ = static_cast<char>(c - 0xDC00);
      continue;
    }
    // Unpaired surrogates outside U+DC80..U+DCFF reach this point and take the three-byte form,
    // like any other unit below 0x10000.
    if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | (c >> 6));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (c >> 12));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return static_cast<size_t>(out - start);
}

namespace {

// Length of the valid UTF-8 sequence at |p| (at most |size| bytes), or 0.
// Overlong forms, surrogates and values above U+10FFFF are invalid, so that
// only the shortest form of each character is accepted.
size_t ValidSequenceLength(const unsigned char* p, size_t size, uint32_t* code) {
  unsigned char b = p[0];
  if (b < 0x80) {
    *code = b;
    return 1;
  }
  size_t length;
  uint32_t value;
  uint32_t minimum;
  // C0 and C1 could only start overlong two-byte forms, and F5 and above only values past
  // U+10FFFF, so these lead bytes are rejected at once. The minimum check then catches overlong
  // forms after E0 and F0.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    value = b & 0x1F;
    minimum = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    value = b & 0x0F;
    minimum = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    value = b & 0x07;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (size < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (p[i] & 0x3F);
  }
  // For example, E0 80 80 decodes to 0, which is below 0x800, so it is rejected as overlong.
  if (value < minimum || value > 0x10FFFF) return 0;
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  *code = value;
  return length;
}

}  // namespace

size_t DecodeUtf8Into(std::string_view bytes, char16_t* out, bool at_end,
                      size_t* consumed) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  size_t i = 0;
  char16_t* start = out;
  while (i < size) {
    if (p[i] < 0x80) {
      const size_t ascii = WidenAscii(bytes.substr(i), out);
      out += ascii;
      i += ascii;
      continue;
    }
    uint32_t code = 0;
    size_t length = ValidSequenceLength(p + i, size - i, &code);
    if (length == 0) {
      // A sequence cut by the end of this piece may complete in the next.
      if (!at_end && size - i < 4) {
        // The length is taken from the lead byte. A tail is held back only if it is shorter than
        // that length and every byte after the lead is a continuation byte.
        size_t want = p[i] >= 0xF0 ? 4 : p[i] >= 0xE0 ? 3 : 2;
        if (p[i] >= 0xC2 && p[i] <= 0xF4 && size - i < want) {
          bool prefix_ok = true;
          for (size_t k = i + 1; k < size; ++k) {
            if ((p[k] & 0xC0) != 0x80) prefix_ok = false;
          }
          // Breaking here leaves i at the lead byte, so consumed excludes the cut tail and the
          // caller passes it again with the next piece.
          if (prefix_ok) break;
        }
      }
      *out++ = static_cast<char16_t>(0xDC00 + p[i]);
      ++i;
      continue;
    }
    // Code points above U+FFFF become a pair: 0x1F600 - 0x10000 = 0xF600, giving D800 + 0x3D =
    // D83D and DC00 + 0x200 = DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(code);
    }
    i += length;
  }
  *consumed = i;
  return static_cast<size_t>(out - start);
}

Text Utf8ToText(std::string_view bytes) {
  // One unit per byte is enough, because every n-byte sequence yields at most n units (4 bytes
  // yield 2).
  Text result(bytes.size(), u'\0');
  size_t consumed = 0;
  // at_end is true, so no tail is held back and every byte ends up in result.
  size_t produced = DecodeUtf8Into(bytes, result.data(), true, &consumed);
  result.resize(produced);
  return result;
}

size_t WidenAscii(std::string_view bytes, char16_t* out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= size) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // movemask gathers the top bit of each byte, so any byte of 0x80 or above stops the vector
    // loop. The scalar loop then finds its exact position.
    if (_mm_movemask_epi8(chunk) != 0) break;
    // Unpacking with zero widens bytes 0..7, and below bytes 8..15, into 16-bit units.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8),
                     _mm_unpackhi_epi8(chunk, zero));
    i += 16;
  }
#endif
  for (; i < size && p[i] < 0x80; ++i) out[i] = p[i];
  return i;
}

size_t NarrowAscii(TextView text, char* out) {
  const char16_t* units = text.data();
  const size_t size = text.size();
  size_t i = 0;
#if defined(__SSE2__)
  // 0xFF80 keeps every bit from 0x80 up, so a unit is ASCII exactly when the masked value is zero.
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= size) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 8));
    const __m128i beyond = _mm_and_si128(_mm_or_si128(a, b), high);
    // The two halves are ORed before the test, so one non-ASCII unit among the 16 sends the whole
    // block to the scalar loop.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, zero)) != 0xFFFF) break;
    // packus saturates to unsigned bytes, which is exact here because every unit is below 0x80.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
    i += 16;
  }
#endif
  for (; i < size && units[i] < 0x80; ++i) out[i] = static_cast<char>(units[i]);
  return i;
}
