// What the TOrvoApi tests share: a look at the private fields, and the
// message lines a call leaves on standard error.
#ifndef ORVO_PARAMETER_ORVOAPI_TESTING_H_
#define ORVO_PARAMETER_ORVOAPI_TESTING_H_

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/testing.h"
#include "host/host_functions.h"
#include "parameter/OrvoApi.h"

struct TOrvoApiInspector {
  static const Text& StringData(const TOrvoApi& api) { return api.sStringData; }
  static const Text& PathToDll(const TOrvoApi& api) { return api.sPathToDll; }
};

/// The message lines that |call| writes to standard error (message boxes
/// fall back to it here), without CR.
inline std::string MessagesOf(const std::function<void()>& call) {
  testing::internal::CaptureStderr();
  call();
  return WithoutCR(testing::internal::GetCapturedStderr());
}

/// The host calls that |call| makes, each as one line.
inline std::vector<std::string> HostCallsOf(const std::function<void()>& call) {
  HostCalls().clear();
  call();
  std::vector<std::string> lines;
  for (const HostCall& made : HostCalls()) lines.push_back(made.Line());
  return lines;
}

#endif  // ORVO_PARAMETER_ORVOAPI_TESTING_H_
