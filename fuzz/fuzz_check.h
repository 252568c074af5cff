// Checks of the fuzz targets' properties. A failed check tells what broke on
// the standard error the process started with, which the fuzzer keeps even
// when it silences the code under test (-close_fd_mask), and then aborts so
// that the fuzzer records the input as a finding.
#ifndef ORVO_FUZZ_FUZZ_CHECK_H_
#define ORVO_FUZZ_FUZZ_CHECK_H_

#include <string>

#include "common/text.h"

/// Reports |what| with the source position and aborts.
[[noreturn]] void FuzzFail(const char* file, int line, const std::string& what);

/// Aborts with the condition's text when |condition| is false.
#define FUZZ_CHECK(condition)                                   \
  do {                                                          \
    if (!(condition)) FuzzFail(__FILE__, __LINE__, #condition); \
  } while (false)

/// Aborts when |a| and |b| differ, showing both (texts as UTF-8).
#define FUZZ_CHECK_EQ(a, b)                                            \
  do {                                                                 \
    if (!((a) == (b))) {                                               \
      FuzzFail(__FILE__, __LINE__,                                     \
               std::string(#a " == " #b "\n  left:  ") + FuzzShow(a) + \
                   "\n  right: " + FuzzShow(b));                       \
    }                                                                  \
  } while (false)

std::string FuzzShow(TextView text);
std::string FuzzShow(const std::string& bytes);
std::string FuzzShow(long long value);
inline std::string FuzzShow(int value) { return FuzzShow(static_cast<long long>(value)); }
inline std::string FuzzShow(unsigned long value) {
  return FuzzShow(static_cast<long long>(value));
}
inline std::string FuzzShow(bool value) { return value ? "true" : "false"; }
inline std::string FuzzShow(const Text& text) { return FuzzShow(TextView(text)); }

#endif  // ORVO_FUZZ_FUZZ_CHECK_H_
