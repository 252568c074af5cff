// SuckerToStr: a host macro's flag text in, the decimal text of its mask out.
#ifndef CUPBITS_SUCKER_TO_STR_H_
#define CUPBITS_SUCKER_TO_STR_H_

#include "host_functions.h"

/// Fetches one flag text from the host and hands back the decimal text of
/// its mask, finding the host's functions through |lookup|. When the host has
/// neither a needed function nor "OrvoMissingAPI", returns without calling
/// it (and without a result).
void ConvertSuckerFlags(HostLookup lookup);

#endif  // CUPBITS_SUCKER_TO_STR_H_
