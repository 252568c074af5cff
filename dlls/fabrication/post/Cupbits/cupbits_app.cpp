#include "dlls/fabrication/post/Cupbits/cupbits_app.h"

ModuleHandle HostModule = nullptr;

bool CCupbitsApp::InitInstance() {
  HostModule = MainModuleHandle();
  LibraryApp::InitInstance();
  return true;
}

/// The library's one application object.
CCupbitsApp TheApp;
