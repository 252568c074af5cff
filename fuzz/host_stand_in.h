// The few Orvo host functions the parameter library calls on its exports'
// roads, exported by the fuzz target itself so that the library binds them
// by name as it binds the real host's: a queue of macro arguments and the
// "DLLVARSXX" structure.
#ifndef ORVO_FUZZ_HOST_STAND_IN_H_
#define ORVO_FUZZ_HOST_STAND_IN_H_

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// One macro argument: 8-bit text or an integer.
using MacroArg = std::variant<std::string, int32_t>;

/// Starts a macro call with |args|; the rest of the last call's are dropped.
void StartMacroCall(std::vector<MacroArg> args);

/// How many arguments the library has fetched in the current call.
int FetchedArgs();

#endif  // ORVO_FUZZ_HOST_STAND_IN_H_
