// Equality of parameter keys without regard to letter case.
#ifndef ORVO_PARAMETER_KEY_COMPARE_H_
#define ORVO_PARAMETER_KEY_COMPARE_H_

#include "common/text.h"

/// Whether |a| and |b| are equal when letter case is ignored. On Windows the
/// current user's default locale decides (CompareStringW, NORM_IGNORECASE);
/// elsewhere a fixed one-to-one case folding that does not depend on the
/// process's locale settings. A failed comparison counts as unequal.
bool KeysEqualIgnoringCase(TextView a, TextView b);

/// The fixed case folding used where CompareStringW is missing: the lower
/// case letter of |c| for the letters of Basic Latin, Latin-1, Latin
/// Extended-A, Greek and Cyrillic that have one; |c| itself otherwise.
char16_t FoldCase(char16_t c);

#endif  // ORVO_PARAMETER_KEY_COMPARE_H_
