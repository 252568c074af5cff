// Exports the host functions from the executable under their lookup names.
// The names may hold a "$" or end in a blank, which no C++ name can, so each
// goes to the linker as an export directive that names the function behind
// it; GetProcAddress on the executable's own handle then finds them. This
// file holds nothing else, so it may leave the assembler in .text.

// clang-format off
#define ORVOHOST_EXPORT(name, function)                        \
  asm(".section .drectve\n"                                    \
      ".ascii \" -export:\\\"" name "\\\"=" #function "\"\n"   \
      ".text\n");

// clang-format on

#include "host/host_export_list.inc"
