// ELF libraries run these when the loader maps and unmaps them, as DllMain
// runs on Windows.
#include "common/library_entry.h"

namespace {

__attribute__((constructor)) void LibraryAttached() { OnLibraryLoad(); }

__attribute__((destructor)) void LibraryDetached() { OnLibraryUnload(); }

}  // namespace
