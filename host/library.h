// Loading a library from disk and finding its exports, as the Orvo host does.
#ifndef ORVO_HOST_LIBRARY_H_
#define ORVO_HOST_LIBRARY_H_

#include <string>

#include "common/text.h"

/// A library loaded by path; null when it could not be loaded.
using LibraryHandle = void*;

/// Loads the library file at |path| (LoadLibraryW / dlopen). On failure
/// returns null and fills |error| with the system's reason.
LibraryHandle LoadLibraryFile(const Text& path, std::string* error);

/// The address of the function the library itself exports under exactly
/// |name|, or null; exports of the libraries it depends on do not count.
void* FindLibraryExport(LibraryHandle library, const std::string& name);

/// Puts standard input and output into binary mode where the platform has
/// a text mode, so that bytes pass unchanged.
void UseBinaryStdio();

#endif  // ORVO_HOST_LIBRARY_H_
