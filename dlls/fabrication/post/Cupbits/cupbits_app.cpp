/*
 * Defines Cupbits' one application object, which records the host module when the library starts.
 */
#include "dlls/fabrication/post/Cupbits/cupbits_app.h"

ModuleHandle HostModule = nullptr;

bool CCupbitsApp::InitInstance() {
  HostModule = MainModuleHandle();
  LibraryApp::InitInstance();
  return true;
}

LibraryApp& TheLibraryApp() {
  static CCupbitsApp the_app;
  return the_app;
}
