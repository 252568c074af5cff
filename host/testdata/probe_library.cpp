// A library for testing orvohost itself: its exports hand their macro
// arguments straight back through the host.
#include <cstdio>

#include "common/library_entry.h"
#include "common/message_box.h"
#include "common/module.h"

namespace {

using LoadString = const char* (*)();
using LoadInt = int (*)(int);
using SaveString = void (*)(const char*);
using MissingNoArgs = const char* (*)();
using MissingText = void* (*)(const char*);
using GetStructPtr = void* (*)(const char*);

template <typename F>
F Host(const char* name) {
  return FunctionCast<F>(FindExport(MainModuleHandle(), name));
}

void Save(const char* text) { Host<SaveString>("OrvoNexlexSaveString")(text); }

void SaveInt(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  Save(buffer);
}

}  // namespace

void OnLibraryLoad() {}
void OnLibraryUnload() {}

// EchoStrings N TEXT...: saves each of N texts, "<null>" for a null pointer.
ORVO_EXPORT void EchoStrings() {
  int count = Host<LoadInt>("OrvoNexlexLoadInt")(0);
  for (int i = 0; i < count; ++i) {
    const char* text = Host<LoadString>("OrvoNexlexLoadString")();
    Save(text ? text : "<null>");
  }
}

// EchoInts N ARG...: saves each of N arguments read as an int, default -7.
ORVO_EXPORT void EchoInts() {
  int count = Host<LoadInt>("OrvoNexlexLoadInt")(0);
  for (int i = 0; i < count; ++i) SaveInt(Host<LoadInt>("OrvoNexlexLoadInt")(-7));
}

// CallMissing: calls "OrvoMissingAPI" as in place of a text source, saves
// what it returned, then hands it the text "abc".
ORVO_EXPORT void CallMissing() {
  const char* text = Host<MissingNoArgs>("OrvoMissingAPI")();
  Save(text ? text : "<null>");
  Host<MissingText>("OrvoMissingAPI")("abc");
}

// Struct NAME: saves whether the host has a structure of that name.
ORVO_EXPORT void Struct() {
  const char* name = Host<LoadString>("OrvoNexlexLoadString")();
  Save(Host<GetStructPtr>("OrvoGetStructPtr")(name) ? "found" : "null");
}

// Message: shows a message box.
ORVO_EXPORT void Message() { ShowMessage(u"probe message"); }
