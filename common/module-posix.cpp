#include <dlfcn.h>
#include <stdlib.h>

#include "common/module.h"

ModuleHandle MainModuleHandle() { return dlopen(nullptr, RTLD_LAZY); }

void* FindExport(ModuleHandle module, const char* name) {
  if (module == nullptr) return nullptr;
  return dlsym(module, name);
}

Text ModulePathOf(const void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return Text();
  // The loader keeps the name it was given, which may be relative.
  char* full = realpath(info.dli_fname, nullptr);
  if (full == nullptr) return Utf8ToText(info.dli_fname);
  Text path = Utf8ToText(full);
  free(full);
  return path;
}
