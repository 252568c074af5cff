// Reading a whole 32-bit integer from text, as settings and number lines are read.
#ifndef ORVO_COMMON_NUMBER_H_
#define ORVO_COMMON_NUMBER_H_

#include <cstdint>

#include "common/text.h"

/// Reads |text| as a whole 32-bit signed integer: leading blanks (code 32),
/// an optional "+" or "-", then decimal digits, or hexadecimal digits after
/// "$", "x", "X", "0x" or "0X". Nothing may follow the last digit. A decimal
/// value must lie in the 32-bit range; a hexadecimal one must fit in 32 bits
/// and is taken as two's complement (then negated after "-"). Returns false,
/// leaving |value| alone, when the text is no such number.
bool ParseInt32(TextView text, int32_t* value);

#endif  // ORVO_COMMON_NUMBER_H_
