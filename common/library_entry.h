// The load and unload steps of a shared library that the host loads. The
// platform's entry point (DllMain on Windows, constructor and destructor
// functions elsewhere) calls these once each; the library defines them.
// Compile library_entry-<platform>.cpp into the library itself.
#ifndef ORVO_COMMON_LIBRARY_ENTRY_H_
#define ORVO_COMMON_LIBRARY_ENTRY_H_

/// Runs when the library is attached to the process.
void OnLibraryLoad();

/// Runs when the library is detached from the process.
void OnLibraryUnload();

#ifdef _WIN32
#define ORVO_EXPORT extern "C" __declspec(dllexport)
#else
#define ORVO_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#endif  // ORVO_COMMON_LIBRARY_ENTRY_H_
