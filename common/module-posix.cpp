#include "common/module.h"

#include <dlfcn.h>

ModuleHandle MainModuleHandle() { return dlopen(nullptr, RTLD_LAZY); }

void* FindExport(ModuleHandle module, const char* name) {
  if (module == nullptr) return nullptr;
  return dlsym(module, name);
}

Text ModulePathOf(const void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return Text();
  return Utf8ToText(info.dli_fname);
}
