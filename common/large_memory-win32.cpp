#include "common/large_memory.h"

// Large pages on Windows need a privilege that the tools' users do not
// hold, and memory is committed page by page as it is touched either way.
void AdviseLargeMemory(void*, size_t) {}
