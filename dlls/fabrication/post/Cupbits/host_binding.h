// The two Orvo host functions that SuckerToStr calls, found by name and
// kept once found.
#ifndef ORVO_DLLS_FABRICATION_POST_CUPBITS_HOST_BINDING_H_
#define ORVO_DLLS_FABRICATION_POST_CUPBITS_HOST_BINDING_H_

/// "OrvoNexlexLoadString": the next macro argument as 8-bit text.
using TOrvoNexlexLoadString = const char* (*)();
/// "OrvoNexlexSaveString": hands the macro a text result.
using TOrvoNexlexSaveString = void (*)(const char* text);

/// Finds a host export by its exact name; null when the host lacks it.
using HostLookup = void* (*)(const char* name);

/// "OrvoNexlexLoadString" once a lookup has found it; null until then.
extern TOrvoNexlexLoadString CachedLoadString;
/// "OrvoNexlexSaveString" once a lookup has found it; null until then.
extern TOrvoNexlexSaveString CachedSaveString;

/// Looks |name| up among the exports of HostModule.
void* FindHostExport(const char* name);

/// The loading function to call now: CachedLoadString, else a fresh lookup
/// that is kept, else "OrvoMissingAPI" for this call only; null when the host
/// exports neither.
TOrvoNexlexLoadString BindLoadString(HostLookup lookup);

/// The saving function to call now, bound as BindLoadString binds the
/// loading one.
TOrvoNexlexSaveString BindSaveString(HostLookup lookup);

#endif  // ORVO_DLLS_FABRICATION_POST_CUPBITS_HOST_BINDING_H_
