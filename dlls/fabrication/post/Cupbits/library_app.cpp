#include "library_app.h"

#include "common/library_entry.h"

namespace {

LibraryApp* current_app = nullptr;

}  // namespace

LibraryApp::LibraryApp() { current_app = this; }

LibraryApp::~LibraryApp() {
  if (current_app == this) current_app = nullptr;
}

bool LibraryApp::InitInstance() { return true; }

LibraryApp* CurrentLibraryApp() { return current_app; }

void OnLibraryLoad() {
  LibraryApp* app = CurrentLibraryApp();
  if (!app) return;
  app->InitInstance();
}

// The application object goes with the library's other globals.
void OnLibraryUnload() {}
