/*
 * Looks up the main module, its exports and the module that holds an address through the Windows
 * loader.
 */
#include "common/module.h"
#include "common/windows_api.h"

ModuleHandle MainModuleHandle() { return GetModuleHandleW(nullptr); }

void* FindExport(ModuleHandle module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

Text ModulePathOf(const void* address) {
  HMODULE module = nullptr;
  // FROM_ADDRESS makes the call take |address| as a location inside a module, not a name.
  // UNCHANGED_REFCOUNT leaves no reference that must later be released.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module)) {
    return Text();
  }
  return ModuleFileName(module);
}
