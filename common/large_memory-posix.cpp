#include <sys/mman.h>

#include <cstdint>

#include "common/large_memory.h"

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Below this the page faults cost little, and a huge page that is only
// partly filled would add to the memory of a small run noticeably.
constexpr size_t kWorthIt = size_t{32} << 20;

}  // namespace

void AdviseLargeMemory(void* p, size_t size) {
  if (size < kWorthIt) return;
  // Only whole huge pages inside the array can be advised; the advice is a
  // hint, so a kernel without transparent huge pages just ignores it.
  uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(p) + size) & ~(kHugePage - 1);
  if (end <= begin) return;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
