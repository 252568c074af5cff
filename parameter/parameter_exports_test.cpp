/*
 * Reads the export names from the built parameter library and checks that they are exactly the
 * five macro functions. It also checks that ReadExportNames refuses inputs of other kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing.h"
#include "parameter/export_names.h"

namespace {

TEST(ParameterExports, ExactlyTheFiveMacroFunctions) {
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(ReadExportNames(ReadBytes(BuiltLibrary("parameter")), &names, &error))
      << error;
  EXPECT_EQ(names, (std::vector<std::string>{"AddLine", "AddLineBefore", "LoadFile",
                                             "ModLine", "SaveFile"}));
}

TEST(ExportNames, RejectsOtherFiles) {
  std::vector<std::string> names;
  std::string error;
  // Each of these short inputs must be refused with false.
  EXPECT_FALSE(ReadExportNames("#!/bin/sh\n", &names, &error));
  EXPECT_FALSE(
      ReadExportNames("\x7F"
                      "ELF\x02",
                      &names, &error));
  EXPECT_FALSE(ReadExportNames("MZ", &names, &error));
}

}  // namespace
