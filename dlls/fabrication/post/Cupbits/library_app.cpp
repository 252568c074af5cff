#include "dlls/fabrication/post/Cupbits/library_app.h"

#include "common/library_entry.h"

namespace {

// The library's application object, or null while none is built.
LibraryApp* current_app = nullptr;

}  // namespace

LibraryApp::LibraryApp() { current_app = this; }

LibraryApp::~LibraryApp() {
  if (current_app == this) current_app = nullptr;
}

bool LibraryApp::InitInstance() { return true; }

void OnLibraryLoad() {
  if (!current_app) return;
  current_app->InitInstance();
}

// Nothing to do: the run time destroys the application object together with
// the library's other globals.
void OnLibraryUnload() {}
