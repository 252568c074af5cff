// TOrvoApi in a host that exports none of its functions, not even
// "OrvoMissingAPI": every method gives its fixed default, calls nothing and
// shows nothing.
#include <cstring>

#include "parameter/OrvoApi_testing.h"

namespace {

// Init fails because "OrvoMissingAPI" is absent, but the handle is already stored. It returns
// before the folder and buffer are set.
TEST(OrvoApiWithoutHostFunctions, InitFailsButTakesTheModule) {
  TOrvoApi api;
  EXPECT_FALSE(api.Init());
  EXPECT_NE(api.GetParentInst(), 0u);
  EXPECT_EQ(api.GetParentInst(), api.hParentInst);
  EXPECT_TRUE(TOrvoApiInspector::StringData(api).empty());
  EXPECT_TRUE(TOrvoApiInspector::PathToDll(api).empty());
}

TEST(OrvoApiWithoutHostFunctions, EveryMethodGivesItsDefault) {
  TOrvoApi api;
  api.Init();
  // Any "Unknown Var" message would be captured here; the test expects none.
  std::string messages = MessagesOf([&] {
    // Twice each: a name not found is looked up again, and fails again.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(api.Nexlex(), -9999);
      EXPECT_EQ(api.NexlexLoadDouble(), -9999.0);
      EXPECT_EQ(api.NexlexLoadInt(7), 0);
      EXPECT_EQ(api.NexlexLoadInt(), 0);
      const char* text = api.NexlexLoadString();
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, "");
      EXPECT_EQ(api.GetModuleNo(), 0);
      EXPECT_EQ(api.NexlexLoadKurve(), -1);
      EXPECT_EQ(api.NexlexLoadGroup(), -1);
      EXPECT_EQ(api.NexlexLoadASM(), -1);
      int32_t number = 5;
      EXPECT_EQ(api.NexlexLoadNUS(&number), -1);
      EXPECT_EQ(api.NexlexLoadNUC(&number), -1);
      // number is unchanged, which shows its address reached no host function.
      EXPECT_EQ(number, 5);
      EXPECT_EQ(api.NexlexGetIVar(), 0);
      EXPECT_EQ(api.NexlexGetWVar(), 0);
      EXPECT_EQ(api.NexlexGetSVar(), 0);
      EXPECT_EQ(api.NexlexAddress("a"), 0.0);
      EXPECT_EQ(api.NexlexGetSubCommand(nullptr), 0);
      EXPECT_EQ(api.GetStructPtr("DLLVARSXX"), nullptr);
      api.NexlexSaveInt(1);
      api.NexlexSaveDouble(1.5);
      api.NexlexSaveString("x");
      api.StatusPaneWrite("x");
      TOrvoPoint point = {1, 2, 3};
      api.NexlexLoadPoint(point);
      // The point keeps its values because nothing was there to write into it.
      EXPECT_EQ(point, (TOrvoPoint{1, 2, 3}));

      EXPECT_EQ(api.CreateLine(point, point), 0);
      EXPECT_EQ(api.GetWND(1), 0u);
      // iResult 0 would show the message if the host had been called.
      int32_t iResult = 0;
      EXPECT_EQ(api.ReadGlobalW("w", iResult), -9999.0);
      EXPECT_EQ(api.ReadGlobalI("i", iResult), -9999);
      const char* global = api.ReadGlobalS(u"s", iResult);
      ASSERT_NE(global, nullptr);
      EXPECT_STREQ(global, "");
      char buffer[8] = "keep";
      api.ReadGlobalArrayS("a", 1, 2, buffer, iResult);
      EXPECT_STREQ(buffer, "keep");
      // iResult is still 0 and no message appeared: CheckVariable runs only after a bound host
      // call.
      EXPECT_EQ(iResult, 0);
      const char* variable = "earlier";
      const char* macro = api.GetGlobalMacroVarS(3, variable);
      ASSERT_NE(macro, nullptr);
      EXPECT_STREQ(macro, "");
      // The caller's pointer is not overwritten when the host function is missing.
      EXPECT_STREQ(variable, "earlier");
    }
  });
  EXPECT_EQ(messages, "");
  // Failed lookups record no host call.
  EXPECT_TRUE(HostCalls().empty());
}

}  // namespace
