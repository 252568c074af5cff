#include "dlls/fabrication/post/Cupbits/sucker_to_str.h"

#include <cstdint>

#include "common/library_entry.h"
#include "dlls/fabrication/post/Cupbits/flag_mask.h"

void ConvertSuckerFlags(HostLookup lookup) {
  TOrvoNexlexLoadString load = BindLoadString(lookup);
  if (!load) return;
  uint32_t mask = FlagMask(load());

  char text[kMaskTextSize];
  FormatMask(mask, text);

  // Bound only once the result stands, never ahead of the load call.
  TOrvoNexlexSaveString save = BindSaveString(lookup);
  if (!save) return;
  save(text);
}

/// The library's one export: the host macro passes the flag text and gets
/// the decimal text of its mask back, both through Nexlex.
ORVO_EXPORT void SuckerToStr() { ConvertSuckerFlags(FindHostExport); }
