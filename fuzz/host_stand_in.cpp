/*
 * Serves macro arguments from a queue that StartMacroCall fills, counting every fetch, and hands
 * out "DLLVARSXX" as a zeroed structure.
 */
#include "fuzz/host_stand_in.h"

#include <cstring>

namespace {

std::vector<MacroArg> args;
size_t next_arg = 0;
int fetched = 0;

struct DllVars {
  int32_t reserved[16];
} dll_vars;

const MacroArg* NextArg() {
  ++fetched;
  // Each fetch counts, even past the queue's end, so FetchedArgs shows how many the library asked
  // for.
  if (next_arg >= args.size()) return nullptr;
  return &args[next_arg++];
}

}  // namespace

void StartMacroCall(std::vector<MacroArg> call_args) {
  args = std::move(call_args);
  next_arg = 0;
  fetched = 0;
}

int FetchedArgs() { return fetched; }

#define HOST_EXPORT extern "C" __attribute__((visibility("default")))

HOST_EXPORT void* OrvoMissingAPI(void*, void*) { return nullptr; }

HOST_EXPORT void* OrvoGetStructPtr(const char* name) {
  return name != nullptr && std::strcmp(name, "DLLVARSXX") == 0 ? &dll_vars : nullptr;
}

HOST_EXPORT const char* OrvoNexlexLoadString() {
  const MacroArg* arg = NextArg();
  const std::string* text = arg ? std::get_if<std::string>(arg) : nullptr;
  // A missing or non-text argument reads as empty text.
  return text ? text->c_str() : "";
}

HOST_EXPORT int32_t OrvoNexlexLoadInt(int32_t DefaultValue) {
  const MacroArg* arg = NextArg();
  const int32_t* value = arg ? std::get_if<int32_t>(arg) : nullptr;
  return value ? *value : DefaultValue;
}
