// The names a built library exports, read from its file: the defined global
// symbols of an ELF file's dynamic symbol table, or the names of a PE file's
// export directory. For tests.
#ifndef ORVO_PARAMETER_EXPORT_NAMES_H_
#define ORVO_PARAMETER_EXPORT_NAMES_H_

#include <string>
#include <vector>

/// The exported names of the 64-bit ELF or PE library in |bytes|, sorted.
/// Returns false with |error| set when the file is neither or is cut short.
bool ReadExportNames(const std::string& bytes, std::vector<std::string>* names,
                     std::string* error);

#endif  // ORVO_PARAMETER_EXPORT_NAMES_H_
