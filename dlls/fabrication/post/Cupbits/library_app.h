// The application object of a library: one object, which the library's
// start-up makes itself and then starts once, so that nothing depends on the
// order in which the platform builds the library's globals.
//
// Nothing here keeps per-module state for the code that runs inside an
// export, so exported functions need no guard to switch to the library's own
// state and back.
#ifndef ORVO_DLLS_FABRICATION_POST_CUPBITS_LIBRARY_APP_H_
#define ORVO_DLLS_FABRICATION_POST_CUPBITS_LIBRARY_APP_H_

/// Base class of a library's one application object. The library start-up
/// makes the object through TheLibraryApp and then calls its InitInstance
/// once.
class LibraryApp {
 public:
  LibraryApp() = default;
  virtual ~LibraryApp() = default;
  LibraryApp(const LibraryApp&) = delete;
  LibraryApp& operator=(const LibraryApp&) = delete;

  /// The per-instance start-up; the base does nothing and returns true. The
  /// library loads whatever it returns.
  virtual bool InitInstance();
};

/// The library's one application object, built at the first call and
/// destroyed when the library is unloaded. Each library with an application
/// class defines it.
LibraryApp& TheLibraryApp();

#endif  // ORVO_DLLS_FABRICATION_POST_CUPBITS_LIBRARY_APP_H_
