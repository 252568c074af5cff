// A plain reading of the settings' integer rule, written apart from the
// shared layer's ParseInt32 so that the two can be compared.
#ifndef ORVO_FUZZ_NUMBER_REFERENCE_H_
#define ORVO_FUZZ_NUMBER_REFERENCE_H_

#include <cstdint>
#include <optional>

#include "common/text.h"

/// |text| read as a whole 32-bit integer: blanks, an optional sign, then
/// decimal digits or hexadecimal ones after "$", "x", "X", "0x" or "0X", and
/// nothing else; nullopt when it is no such number or out of range.
std::optional<int32_t> ReferenceInt32(TextView text);

#endif  // ORVO_FUZZ_NUMBER_REFERENCE_H_
