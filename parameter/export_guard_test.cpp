#include "parameter/export_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// Whatever the body throws stays in the library; the call returns.
TEST(RunExport, KeepsEveryExceptionFromTheHost) {
  int runs = 0;
  RunExport("LoadFile", [&] {
    ++runs;
    throw std::bad_alloc();
  });
  RunExport("SaveFile", [&] {
    ++runs;
    throw std::runtime_error("disk gone");
  });
  RunExport("ModLine", [&] {
    ++runs;
    throw 42;
  });
  RunExport("AddLine", [&] { ++runs; });
  EXPECT_EQ(runs, 4);
}

}  // namespace
