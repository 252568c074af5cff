// TOrvoApi in a host whose exports differ from the lookup names only in
// case, in a trailing blank or in "S" for "$": none of them binds.
#include "parameter/OrvoApi_testing.h"

namespace {

TEST(OrvoApiLookup, MatchesNamesExactly) {
  TOrvoApi api;
  ASSERT_TRUE(api.Init());
  Behaviour().results["OrvoNexLex"].number = 5;
  Behaviour().results["OrvoNexlexAddress "].number = 2.5;
  Behaviour().results["OrvoGetWnd"].number = 9;
  std::vector<std::string> calls = HostCallsOf([&] {
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(api.Nexlex(), -9999);          // "OrvoNexlex" is there
      EXPECT_EQ(api.NexlexAddress("a"), 0.0);  // "OrvoNexlexAddress" is there
      EXPECT_EQ(api.GetWND(1), 0u);            // "OrvoGetWND" is there
      int32_t iResult = 0;
      EXPECT_STREQ(api.ReadGlobalS(u"s", iResult), "");  // "OrvoReadGlobalS"
      char buffer[8] = "keep";
      api.ReadGlobalArrayS("a", 0, 1, buffer, iResult);
      EXPECT_STREQ(buffer, "keep");
      const char* variable = "earlier";
      EXPECT_STREQ(api.GetGlobalMacroVarS(1, variable), "");
      EXPECT_STREQ(variable, "earlier");
    }
  });
  EXPECT_TRUE(calls.empty());
  // The rest of the host is there.
  StartMacroCall({HostArg::Integer(4)});
  EXPECT_EQ(api.NexlexLoadInt(0), 4);
}

}  // namespace
