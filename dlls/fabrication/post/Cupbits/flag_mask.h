// Sucker flags as a 32-bit mask and its decimal text.
#ifndef ORVO_DLLS_FABRICATION_POST_CUPBITS_FLAG_MASK_H_
#define ORVO_DLLS_FABRICATION_POST_CUPBITS_FLAG_MASK_H_

#include <cstdint>

/// Room for the decimal text of any mask, with its terminating null.
constexpr int kMaskTextSize = 33;

/// The mask with bit i set where character i of |flags| is "1", counting
/// only the first 32 characters; a null |flags| is the empty text (0).
uint32_t FlagMask(const char* flags);

/// Writes |mask| as unsigned decimal text into |buffer| of kMaskTextSize
/// bytes, null-terminated.
void FormatMask(uint32_t mask, char* buffer);

#endif  // ORVO_DLLS_FABRICATION_POST_CUPBITS_FLAG_MASK_H_
