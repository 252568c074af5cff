// Text as the tools hold it: UTF-16 code units, with the few helpers that
// every tool shares. Positions are 1-based where the tools count them so.
#ifndef ORVO_COMMON_TEXT_H_
#define ORVO_COMMON_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

using Text = std::u16string;
using TextView = std::u16string_view;

/// Returns |text| with only the ASCII letters a-z changed to A-Z.
Text UpperCaseAscii(TextView text);

/// Returns |text| with only the ASCII letters A-Z changed to a-z.
Text LowerCaseAscii(TextView text);

/// Returns |text| without leading and trailing characters of code 32 or less.
TextView TrimView(TextView text);
inline Text Trim(TextView text) { return Text(TrimView(text)); }

/// Returns the 1-based position of the first |needle| in |haystack| at or
/// after position |from|, or 0 when there is none (an empty needle gives 0).
int Pos(TextView needle, TextView haystack, int from = 1);

/// Whether |haystack| contains |needle| anywhere.
inline bool Contains(TextView haystack, TextView needle) {
  return Pos(needle, haystack) > 0;
}

/// Decimal text of |value|, with "-" in front when it is negative.
Text IntToText(int64_t value);

/// Text made of ASCII |text| (for literals and messages built in code).
Text AsciiToText(std::string_view text);

/// UTF-8 of |text|; unpaired surrogates U+DC80..U+DCFF become the single
/// bytes they stand for, so a text decoded by Utf8ToText comes back as it was.
std::string TextToUtf8(TextView text);

/// Encodes |text| as TextToUtf8 does into |out|, which must have room for
/// three bytes per code unit, and returns how many bytes were written.
size_t EncodeUtf8Into(TextView text, char* out);

/// UTF-16 of UTF-8 |bytes|; every byte of an invalid sequence becomes the
/// unpaired surrogate U+DC00 + byte, so nothing is lost.
Text Utf8ToText(std::string_view bytes);

/// Decodes UTF-8 |bytes| as Utf8ToText does into |out|, which must have room
/// for bytes.size() code units, and returns how many were written. Unless
/// |at_end|, a sequence cut short by the end of |bytes| is left undecoded for
/// the next piece; |consumed| tells how many bytes were used.
size_t DecodeUtf8Into(std::string_view bytes, char16_t* out, bool at_end,
                      size_t* consumed);

/// Widens the leading ASCII bytes of |bytes| (below 0x80) into |out| and
/// returns how many there were; |out| must have room for bytes.size().
size_t WidenAscii(std::string_view bytes, char16_t* out);

/// Narrows the leading ASCII units of |text| (below 0x80) into |out| and
/// returns how many there were; |out| must have room for text.size().
size_t NarrowAscii(TextView text, char* out);

#endif  // ORVO_COMMON_TEXT_H_
