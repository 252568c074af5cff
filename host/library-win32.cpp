/*
 * Windows side of library loading: LoadLibraryW opens the wide path, GetProcAddress finds exports,
 * and the standard streams are switched to binary mode.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "common/windows_api.h"
#include "host/library.h"

LibraryHandle LoadLibraryFile(const Text& path, std::string* error) {
  HMODULE library = LoadLibraryW(WidePath(path));
  if (library == nullptr) {
    *error = "LoadLibraryW(" + TextToUtf8(path) + "): " + SystemErrorText(GetLastError());
  }
  return reinterpret_cast<LibraryHandle>(library);
}

void* FindLibraryExport(LibraryHandle library, const std::string& name) {
  FARPROC address = GetProcAddress(reinterpret_cast<HMODULE>(library), name.c_str());
  return reinterpret_cast<void*>(address);
}

void UseBinaryStdio() {
  // Text mode would translate CR LF, changing the bytes that scripts feed in and probes echo back.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}
