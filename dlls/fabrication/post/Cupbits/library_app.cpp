#include "dlls/fabrication/post/Cupbits/library_app.h"

#include "common/library_entry.h"

bool LibraryApp::InitInstance() { return true; }

// The start-up makes the application object itself rather than rely on the
// object's constructor having run: on ELF the constructors of a library's
// objects run in link order, and this step may come first.
void OnLibraryLoad() { TheLibraryApp().InitInstance(); }

// Nothing to do: the run time destroys the application object together with
// the library's other objects.
void OnLibraryUnload() {}
