// The system's ANSI code page: Windows' own on Windows, Windows-1252 elsewhere.
#ifndef ORVO_COMMON_ANSI_H_
#define ORVO_COMMON_ANSI_H_

#include <string>
#include <string_view>

#include "common/text.h"

/// UTF-16 of |bytes| in the system's ANSI code page.
Text AnsiToText(std::string_view bytes);

/// |text| in the system's ANSI code page; characters the code page lacks get
/// the system's replacement.
std::string TextToAnsi(TextView text);

/// Decodes ANSI |bytes| into |out|, which must have room for bytes.size()
/// code units, and returns how many were written. Unless |at_end|, a
/// double-byte character cut by the end of |bytes| is left for the next
/// piece; |consumed| tells how many bytes were used.
size_t DecodeAnsiInto(std::string_view bytes, char16_t* out, bool at_end,
                      size_t* consumed);

/// The characters of the 256 bytes when the ANSI code page has one byte per
/// character and is known here, so that ANSI text can be decoded byte by
/// byte as DecodeAnsiInto would; null otherwise.
const char16_t* AnsiByteTable();

/// Encodes |text| in the ANSI code page into |out|, which must have room for
/// four bytes per code unit, and returns how many bytes were written.
size_t EncodeAnsiInto(TextView text, char* out);

/// Whether ANSI text decoded and encoded again gives back every byte as it
/// was: a code page of one byte per character that maps each byte to a
/// character of its own. ASCII bytes are then the ASCII characters and no
/// others, so a filter that looks only for lines of ASCII may work on the
/// bytes themselves.
bool AnsiKeepsEveryByte();

/// Windows-1252 exactly as Windows maps it, both ways. The five unassigned
/// bytes map to U+0081, U+008D, U+008F, U+0090 and U+009D, so every byte
/// survives a round trip. Characters outside the code page encode as "?",
/// but for the letters of Latin Extended-A, which become their base letter
/// as Windows' best fit makes them (Ł as L).
Text Cp1252ToText(std::string_view bytes);
std::string TextToCp1252(TextView text);
/// Encodes |text| into |out| (one byte per code unit); returns the count.
size_t EncodeCp1252Into(TextView text, char* out);
char16_t Cp1252ByteToChar(unsigned char byte);
/// The 256 characters of the code page's bytes, in byte order.
const char16_t* Cp1252DecodeTable();

#endif  // ORVO_COMMON_ANSI_H_
