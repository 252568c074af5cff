// The parameter library: host macros load a parameter file, change, insert
// and append lines by key or position, and save it again. Each export takes
// its arguments from the host through HostApi.
#include <memory>
#include <string>

#include "common/ansi.h"
#include "common/files.h"
#include "common/library_entry.h"
#include "common/message_box.h"
#include "parameter/OrvoApi.h"
#include "parameter/export_guard.h"
#include "parameter/line_edits.h"
#include "parameter/param_file.h"
#include "parameter/param_state.h"

namespace {

const char16_t kNotLoadedMessage[] = u"File was not correct Loaded";

// A new host function table in HostApi. Nothing keeps a pointer to the one
// before, so it goes; the library keeps only the table in use.
void ReplaceHostApi() {
  std::unique_ptr<TOrvoApi> fresh(new TOrvoApi());
  delete HostApi;
  HostApi = fresh.release();
}

// The next macro argument as our own text; a null pointer from the host
// reads as empty text.
Text FetchText() {
  const char* text = HostApi->NexlexLoadString();
  if (text == nullptr) return Text();
  return AnsiToText(text);
}

int FetchInt() { return HostApi->NexlexLoadInt(0); }

// Runs |body| as export |name| only while a file is loaded; otherwise says
// so, before any argument is fetched from the host.
template <typename Body>
void RunWhileLoaded(const char* name, Body body) {
  RunExport(name, [&body] {
    if (!FileLoaded) {
      ShowMessage(kNotLoadedMessage);
      return;
    }
    body();
  });
}

void LoadFileSteps() {
  FileLoaded = false;
  MarkerWanted = false;
  NewLinePrefix->clear();

  ReplaceHostApi();
  HostApi->Init();

  if (HostApi->GetStructPtr("DLLVARSXX") == nullptr) {
    ShowMessage(u"Could not Connect to Cam System");
    return;
  }

  *ParamFileName = FetchText();
  MarkerWanted = FetchInt() == 1;

  if (!FileExists(*ParamFileName)) {
    ShowMessage(u"File " + *ParamFileName + u" does not exists!");
    return;
  }
  if (!ReadParamFile(*ParamFileName)) return;

  FileLoaded = ParamLines->Count() > 0;
  if (MarkerWanted) *NewLinePrefix = u">> ";
}

}  // namespace

void OnLibraryLoad() { CreateParamState(); }

void OnLibraryUnload() { ClearParamTexts(); }

ORVO_EXPORT void LoadFile() {
  RunExport("LoadFile", [] { LoadFileSteps(); });
}

ORVO_EXPORT void SaveFile() {
  RunWhileLoaded("SaveFile", [] { WriteParamFile(*ParamFileName); });
}

ORVO_EXPORT void AddLineBefore() {
  RunWhileLoaded("AddLineBefore", [] {
    Text id = FetchText();
    Text line = FetchText();
    AddLineBeforeKey(id, line);
  });
}

ORVO_EXPORT void AddLine() {
  RunWhileLoaded("AddLine", [] {
    int position = FetchInt();
    Text line = FetchText();
    AddLineAtPosition(position, line);
  });
}

ORVO_EXPORT void ModLine() {
  RunWhileLoaded("ModLine", [] {
    Text id = FetchText();
    Text value = FetchText();
    ModLineValue(id, value);
  });
}
