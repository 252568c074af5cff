// The M-codes that Slidemod's rewrite looks for and writes. A line is one
// of them when its trimmed text equals it whole, with case.
#ifndef ORVO_SLIDEMOD_M_CODES_H_
#define ORVO_SLIDEMOD_M_CODES_H_

#include "common/text.h"

/// The line that is folded into the nearest "M104" line above it.
inline constexpr TextView kM80 = u"M80";
/// The line that goes with a folded "M80" line when it follows directly.
inline constexpr TextView kM81 = u"M81";
/// The line that a fold rewrites.
inline constexpr TextView kM104 = u"M104";
/// What a fold makes of the "M104" line.
inline constexpr TextView kM104M180 = u"M104 M180";

#endif  // ORVO_SLIDEMOD_M_CODES_H_
