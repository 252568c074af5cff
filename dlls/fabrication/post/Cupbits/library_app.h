// The application object of a library: one global object, built with the
// library's other globals, whose instance start-up runs once when the library
// has been loaded.
//
// Nothing here keeps per-module state for the code that runs inside an
// export, so exported functions need no guard to switch to the library's own
// state and back.
#ifndef ORVO_DLLS_FABRICATION_POST_CUPBITS_LIBRARY_APP_H_
#define ORVO_DLLS_FABRICATION_POST_CUPBITS_LIBRARY_APP_H_

/// Base class of a library's one application object. Building the object
/// makes it the library's application; the library start-up then calls its
/// InitInstance once.
class LibraryApp {
 public:
  LibraryApp();
  virtual ~LibraryApp();
  LibraryApp(const LibraryApp&) = delete;
  LibraryApp& operator=(const LibraryApp&) = delete;

  /// The per-instance start-up; the base does nothing and returns true. The
  /// library loads whatever it returns.
  virtual bool InitInstance();
};

#endif  // ORVO_DLLS_FABRICATION_POST_CUPBITS_LIBRARY_APP_H_
