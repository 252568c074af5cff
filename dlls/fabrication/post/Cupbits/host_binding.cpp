#include "dlls/fabrication/post/Cupbits/host_binding.h"

#include "common/module.h"
#include "dlls/fabrication/post/Cupbits/cupbits_app.h"

TOrvoNexlexLoadString CachedLoadString = nullptr;
TOrvoNexlexSaveString CachedSaveString = nullptr;

namespace {

// The host's stand-in for any function it lacks, called with the arguments
// of the function it replaces.
constexpr char kMissingApiName[] = "OrvoMissingAPI";

template <typename F>
F Bind(F* cached, const char* name, HostLookup lookup) {
  if (*cached) return *cached;
  *cached = FunctionCast<F>(lookup(name));
  if (*cached) return *cached;
  // Never kept: the next call asks for the real function again first.
  return FunctionCast<F>(lookup(kMissingApiName));
}

}  // namespace

void* FindHostExport(const char* name) { return FindExport(HostModule, name); }

TOrvoNexlexLoadString BindLoadString(HostLookup lookup) {
  return Bind(&CachedLoadString, "OrvoNexlexLoadString", lookup);
}

TOrvoNexlexSaveString BindSaveString(HostLookup lookup) {
  return Bind(&CachedSaveString, "OrvoNexlexSaveString", lookup);
}
