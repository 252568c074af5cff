// SuckerToStr: a host macro's flag text in, the decimal text of its mask out.
#ifndef ORVO_DLLS_FABRICATION_POST_CUPBITS_SUCKER_TO_STR_H_
#define ORVO_DLLS_FABRICATION_POST_CUPBITS_SUCKER_TO_STR_H_

#include "dlls/fabrication/post/Cupbits/host_binding.h"

/// Fetches one flag text from the host and hands back the decimal text of
/// its mask, finding the host's functions through |lookup|. When the host has
/// neither a needed function nor "OrvoMissingAPI", returns without calling
/// it (and without a result).
void ConvertSuckerFlags(HostLookup lookup);

#endif  // ORVO_DLLS_FABRICATION_POST_CUPBITS_SUCKER_TO_STR_H_
