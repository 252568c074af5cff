// Exports the host functions from the executable under their lookup names.
// The names may hold a "$" or end in a blank, which no C++ name can, so each
// is a small global entry in assembly under the quoted name that jumps on to
// the function; the executable is linked with its symbols exported
// (-rdynamic), so dlsym finds them.

#if defined(__x86_64__)
#define ORVOHOST_JUMP "jmp "
#elif defined(__aarch64__)
#define ORVOHOST_JUMP "b "
#else
#error "orvohost: no jump instruction known for this processor"
#endif

// clang-format off
#define ORVOHOST_EXPORT(name, function)       \
  asm(".pushsection .text\n"                  \
      ".globl \"" name "\"\n"                 \
      ".type \"" name "\", @function\n"       \
      "\"" name "\":\n"                       \
      ORVOHOST_JUMP #function "\n"            \
      ".size \"" name "\", . - \"" name "\"\n" \
      ".popsection\n");

// clang-format on

#include "host/host_export_list.inc"
