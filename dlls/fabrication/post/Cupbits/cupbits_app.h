// The Cupbits library's application class and the host module it keeps.
#ifndef ORVO_DLLS_FABRICATION_POST_CUPBITS_CUPBITS_APP_H_
#define ORVO_DLLS_FABRICATION_POST_CUPBITS_CUPBITS_APP_H_

#include "common/module.h"
#include "dlls/fabrication/post/Cupbits/library_app.h"

/// The Orvo host's executable, set once when the library is loaded.
extern ModuleHandle HostModule;

/// The Cupbits application: at start-up it remembers the host's module.
class CCupbitsApp : public LibraryApp {
 public:
  /// Stores the main module of the process in HostModule; always true, so
  /// that the load never fails on its account.
  bool InitInstance() override;
};

#endif  // ORVO_DLLS_FABRICATION_POST_CUPBITS_CUPBITS_APP_H_
