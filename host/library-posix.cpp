#include <dlfcn.h>
#include <link.h>

#include "host/library.h"

LibraryHandle LoadLibraryFile(const Text& path, std::string* error) {
  std::string file = TextToUtf8(path);
  // A bare name would send dlopen searching the library path; the host
  // loads the file it was given, relative to the current folder.
  if (file.find('/') == std::string::npos) file = "./" + file;
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    *error = "dlopen(" + file + "): " + (reason ? reason : "unknown error");
  }
  return library;
}

void* FindLibraryExport(LibraryHandle library, const std::string& name) {
  dlerror();
  void* address = dlsym(library, name.c_str());
  if (address == nullptr) return nullptr;
  // dlsym also searches the library's dependencies (the C library and the
  // like); only the library's own exports count.
  struct link_map* own = nullptr;
  struct link_map* owner = nullptr;
  Dl_info info;
  if (dlinfo(library, RTLD_DI_LINKMAP, &own) != 0) return nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) {
    return nullptr;
  }
  return owner == own ? address : nullptr;
}

void UseBinaryStdio() {}
