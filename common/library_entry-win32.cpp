#include "common/library_entry.h"
#include "common/windows_api.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  // Thread attach and detach notifications concern the library in nothing.
  if (reason == DLL_PROCESS_ATTACH) OnLibraryLoad();
  if (reason == DLL_PROCESS_DETACH) OnLibraryUnload();
  return TRUE;
}
