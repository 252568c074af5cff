// TOrvoApi in a host that exports everything but "OrvoMissingAPI": Init
// fails, the bindings still work.
#include <cstring>

#include "parameter/OrvoApi_testing.h"

namespace {

TEST(OrvoApiWithoutMissingApi, InitFailsAndBindingsStillWork) {
  TOrvoApi api;
  EXPECT_FALSE(api.Init());
  EXPECT_NE(api.hParentInst, 0u);
  EXPECT_TRUE(TOrvoApiInspector::StringData(api).empty());
  EXPECT_TRUE(TOrvoApiInspector::PathToDll(api).empty());

  StartMacroCall({HostArg::Text("path"), HostArg::Integer(1)});
  EXPECT_STREQ(api.NexlexLoadString(), "path");
  EXPECT_EQ(api.NexlexLoadInt(0), 1);
  EXPECT_NE(api.GetStructPtr("DLLVARSXX"), nullptr);
}

// Without a completed Init there is no buffer of 2048 bytes yet; the host
// must still get one that holds 2047 bytes and the terminating zero.
TEST(OrvoApiWithoutMissingApi, ReadGlobalSStillHandsTheHostAFullBuffer) {
  TOrvoApi api;
  api.Init();
  Behaviour().global_text = std::string(2047, 'x');
  int32_t iResult = 1;
  const char* value = api.ReadGlobalS(u"long", iResult);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::strlen(value), 2047u);
  EXPECT_EQ(value,
            reinterpret_cast<const char*>(TOrvoApiInspector::StringData(api).data()));
  EXPECT_EQ(TOrvoApiInspector::StringData(api).size(), 1023u);
}

}  // namespace
