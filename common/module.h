// Finding functions by name in the process's main executable, as the
// libraries reach their host.
#ifndef ORVO_COMMON_MODULE_H_
#define ORVO_COMMON_MODULE_H_

#include <cstdint>
#include <type_traits>

#include "common/text.h"

/// A loaded module, as the platform names it (HMODULE on Windows).
using ModuleHandle = void*;

/// The handle of the process's main executable; null if there is none.
ModuleHandle MainModuleHandle();

/// The address of the function that |module| exports under exactly |name|
/// (matched with case), or null.
void* FindExport(ModuleHandle module, const char* name);

/// The full path of the module file that holds |address|; empty if unknown.
Text ModulePathOf(const void* address);

/// Casts an address found by name to the function type |F|; the one place
/// where such a cast is made.
template <typename F>
F FunctionCast(void* address) {
  static_assert(
      std::is_pointer<F>::value && std::is_function<std::remove_pointer_t<F>>::value,
      "FunctionCast needs a function pointer type");
  return reinterpret_cast<F>(reinterpret_cast<uintptr_t>(address));
}

#endif  // ORVO_COMMON_MODULE_H_
