// TOrvoApi in a host that exports every function: each method reaches its
// host function through the real GetProcAddress / dlsym and hands back what
// the host returns.
#include "parameter/OrvoApi.h"

#include <cstring>

#include "common/ansi.h"
#include "common/files.h"
#include "common/module.h"
#include "common/paths.h"
#include "parameter/OrvoApi_testing.h"

namespace {

class OrvoApiTest : public testing::Test {
 protected:
  // Each test starts from fresh host behaviour, a macro call with no arguments and an empty call
  // log. Init must succeed, so the buffer and folder exist.
  void SetUp() override {
    Behaviour() = HostBehaviour();
    StartMacroCall({});
    HostCalls().clear();
    ASSERT_TRUE(api_.Init());
  }
  TOrvoApi api_;
};

TEST_F(OrvoApiTest, InitTakesTheModuleTheFolderAndTheBuffer) {
  EXPECT_EQ(api_.hParentInst, reinterpret_cast<uintptr_t>(MainModuleHandle()));
  EXPECT_EQ(api_.GetParentInst(), api_.hParentInst);
  // OrvoApi is compiled into this test program, so its file is the program.
  Text program = ExecutablePath();
  // Cutting the file name off the path keeps the trailing separator, as the folder in PathToDll
  // does.
  Text folder = program.substr(0, program.size() - FileNameOf(program).size());
  const Text& path = TOrvoApiInspector::PathToDll(api_);
  EXPECT_EQ(TextToUtf8(path), TextToUtf8(folder));
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), PathSeparator());
  const Text& data = TOrvoApiInspector::StringData(api_);
  EXPECT_EQ(data.size(), 1023u);
  EXPECT_EQ(data.substr(0, path.size()), path);
  // The buffer's size is exactly 1023, so index 1023 is the terminator: 2048 bytes in all.
  EXPECT_EQ(data.c_str()[1023], u'\0');
  EXPECT_TRUE(HostCalls().empty());  // Init binds no host function
}

TEST_F(OrvoApiTest, MethodsReturnWhatTheHostReturns) {
  struct Case {
    const char* name;
    // Integer and handle results are converted to double, which holds every tested value exactly.
    std::function<double(TOrvoApi&)> call;
  } cases[] = {
      {"OrvoNexLex", [](TOrvoApi& a) { return a.Nexlex(); }},
      {"OrvoNexlexLoadDouble", [](TOrvoApi& a) { return a.NexlexLoadDouble(); }},
      {"OrvoNexlexLoadKurve", [](TOrvoApi& a) { return a.NexlexLoadKurve(); }},
      {"OrvoNexlexLoadGroup", [](TOrvoApi& a) { return a.NexlexLoadGroup(); }},
      {"OrvoNexlexLoadASM", [](TOrvoApi& a) { return a.NexlexLoadASM(); }},
      {"OrvoNexlexLoadNUS", [](TOrvoApi& a) { return a.NexlexLoadNUS(nullptr); }},
      {"OrvoNexlexLoadNUC", [](TOrvoApi& a) { return a.NexlexLoadNUC(nullptr); }},
      {"OrvoNexlexGetIVar", [](TOrvoApi& a) { return a.NexlexGetIVar(); }},
      {"OrvoNexlexGetWVar", [](TOrvoApi& a) { return a.NexlexGetWVar(); }},
      {"OrvoNexlexGetSVar", [](TOrvoApi& a) { return a.NexlexGetSVar(); }},
      {"OrvoNexlexAddress ", [](TOrvoApi& a) { return a.NexlexAddress("x"); }},
      {"OrvoNexlexGetSubCommand",
       [](TOrvoApi& a) { return a.NexlexGetSubCommand(nullptr); }},
      {"OrvoGetModuleNo", [](TOrvoApi& a) { return a.GetModuleNo(); }},
      {"OrvoCreateLine",
       [](TOrvoApi& a) { return a.CreateLine(TOrvoPoint{}, TOrvoPoint{}); }},
      {"OrvoGetWnd", [](TOrvoApi& a) { return static_cast<double>(a.GetWND(1)); }},
  };
  for (const Case& c : cases) {
    // The defaults (-9999, -1, 0) among them: the host's answer wins.
    for (double value : {-9999.0, -1.0, 0.0, 1234.0}) {
      // GetWND returns an unsigned handle, so negative values cannot come back and are skipped.
      if (std::string(c.name) == "OrvoGetWnd" && value < 0) continue;
      Behaviour().results[c.name].number = value;
      std::vector<std::string> calls =
          HostCallsOf([&] { EXPECT_EQ(c.call(api_), value) << c.name; });
      // Exactly one recorded call per method call shows that binding itself calls nothing in the
      // host. The prefix check includes the trailing blank of "OrvoNexlexAddress ".
      ASSERT_EQ(calls.size(), 1u) << c.name;
      EXPECT_EQ(calls[0].substr(0, std::strlen(c.name)), c.name);
    }
  }
  // A handle crosses whole, all 64 bits of it.
  Behaviour().results["OrvoGetWnd"].number = 0x123456789A0;
  EXPECT_EQ(api_.GetWND(1), 0x123456789A0u);
  Behaviour().results["OrvoNexlexLoadDouble"].number = -0.5;
  EXPECT_EQ(api_.NexlexLoadDouble(), -0.5);
}

TEST_F(OrvoApiTest, ArgumentsReachTheHostUnchanged) {
  int32_t number = 0;
  std::vector<std::string> calls = HostCallsOf([&] {
    api_.NexlexLoadInt(7);
    api_.NexlexLoadInt();
    api_.NexlexSaveInt(-1);
    api_.NexlexSaveDouble(2.5);
    api_.NexlexSaveString("a \"b\"");
    api_.NexlexSaveString(nullptr);
    api_.StatusPaneWrite("status");
    api_.NexlexAddress("addr");
    api_.NexlexLoadNUS(&number);
    api_.NexlexGetSubCommand(&number);
    api_.GetStructPtr("DLLVARSXX");
    api_.GetWND(-3);
  });
  std::string at = AddressText(&number);
  // A recorded call is the export name followed by its arguments. Text is quoted with embedded
  // quotes doubled, a null pointer appears as "null" and pointers appear as addresses. The address
  // entry has two spaces because its export name ends in a blank, and NexlexLoadInt() is recorded
  // with 0.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "OrvoNexlexLoadInt 7",
                       "OrvoNexlexLoadInt 0",
                       "OrvoNexlexSaveInt -1",
                       "OrvoNexlexSaveDouble 2.5",
                       "OrvoNexlexSaveString \"a \"\"b\"\"\"",
                       "OrvoNexlexSaveString null",
                       "OrvoStatusPaneWrite \"status\"",
                       "OrvoNexlexAddress  \"addr\"",
                       "OrvoNexlexLoadNUS " + at,
                       "OrvoNexlexGetSubCommand " + at,
                       "OrvoGetStructPtr \"DLLVARSXX\"",
                       "OrvoGetWnd -3",
                   }));
}

TEST_F(OrvoApiTest, NexlexArgumentsComeBackAsTheHostGivesThem) {
  StartMacroCall({HostArg::Text("C:\\a.txt"), HostArg::Integer(-1), HostArg::Null()});
  EXPECT_STREQ(api_.NexlexLoadString(), "C:\\a.txt");
  EXPECT_EQ(api_.NexlexLoadInt(0), -1);
  // NexlexLoadString does not swap in an empty text for the host's null; that only happens when
  // the function is unbound.
  EXPECT_EQ(api_.NexlexLoadString(), nullptr);  // passed on, not replaced
  // No arguments are left, so the host answers with the default it was handed.
  EXPECT_EQ(api_.NexlexLoadInt(7), 7);          // the host's own default
  EXPECT_NE(api_.GetStructPtr("DLLVARSXX"), nullptr);
  // The structure lookup is case-sensitive in the host.
  EXPECT_EQ(api_.GetStructPtr("dllvarsxx"), nullptr);
  TOrvoPoint point = {0, 0, 0};
  api_.NexlexLoadPoint(point);
  EXPECT_EQ(point, kHostPoint);
}

TEST_F(OrvoApiTest, ObjectsNeverShareBindings) {
  EXPECT_EQ(api_.NexlexLoadInt(3), 3);  // bound through this object
  // A second object without a module handle finds nothing: had it shared
  // the first one's binding, the host would answer.
  TOrvoApi other;
  // other's hParentInst is 0, so Bind skips the lookup and the method returns its default.
  EXPECT_EQ(other.NexlexLoadInt(3), 0);
  EXPECT_EQ(other.GetStructPtr("DLLVARSXX"), nullptr);
  // Once it has its own handle it binds for itself.
  other.Init();
  EXPECT_EQ(other.NexlexLoadInt(3), 3);
}

// The four ReadGlobal methods, each with the name "Name" and iResult.
struct ReadGlobal {
  const char* name;
  std::function<void(TOrvoApi&, int32_t&)> call;
};

std::vector<ReadGlobal> ReadGlobals() {
  return {
      {"W", [](TOrvoApi& a, int32_t& r) { a.ReadGlobalW("Name", r); }},
      {"I", [](TOrvoApi& a, int32_t& r) { a.ReadGlobalI("Name", r); }},
      {"S", [](TOrvoApi& a, int32_t& r) { a.ReadGlobalS(u"Name", r); }},
      {"ArrayS",
       [](TOrvoApi& a, int32_t& r) {
         // ArrayS uses its own 64-byte local buffer, so its output does not touch the object's
         // buffer.
         char buffer[64] = "";
         a.ReadGlobalArrayS("Name", 1, 2, buffer, r);
       }},
  };
}

TEST_F(OrvoApiTest, UnknownVariableIsToldWhenIResultEndsZero) {
  struct Case {
    std::optional<int32_t> host_writes;  // nullopt: the host leaves it alone
    int32_t caller_puts;
    bool message;
  } cases[] = {
      {0, 1, true},
      {1, 0, false},
      {-1, 0, false},
      {std::nullopt, 0, true},
      {std::nullopt, 1, false},
      {std::nullopt, -1, false},
  };
  for (const ReadGlobal& method : ReadGlobals()) {
    for (const Case& c : cases) {
      Behaviour().i_result = c.host_writes;
      int32_t iResult = c.caller_puts;
      std::string messages = MessagesOf([&] {
        method.call(api_, iResult);
        method.call(api_, iResult);  // once per call
      });
      EXPECT_EQ(messages, c.message ? "Unknown Var : Name\nUnknown Var : Name\n" : "")
          << method.name << " host " << c.host_writes.value_or(99) << " caller "
          << c.caller_puts;
      // Checks which side decided iResult: the host's write when there is one, otherwise the
      // caller's value.
      EXPECT_EQ(iResult, c.host_writes.value_or(c.caller_puts)) << method.name;
    }
  }
}

// Reporting an unknown variable does not replace the host's value with a default.
TEST_F(OrvoApiTest, UnknownVariableStillGivesTheHostsValue) {
  Behaviour().i_result = 0;
  Behaviour().results["OrvoReadGlobalW"].number = 2.5;
  Behaviour().results["OrvoReadGlobalI"].number = 42;
  Behaviour().results["OrvoReadGlobal$"].text = "host text";
  int32_t iResult = 1;
  std::string messages = MessagesOf([&] {
    EXPECT_EQ(api_.ReadGlobalW("w", iResult), 2.5);
    EXPECT_EQ(api_.ReadGlobalI("i", iResult), 42);
    EXPECT_STREQ(api_.ReadGlobalS(u"s", iResult), "host text");
  });
  EXPECT_EQ(messages, "Unknown Var : w\nUnknown Var : i\nUnknown Var : s\n");
}

TEST_F(OrvoApiTest, ReadGlobalPassesNameBufferAndResultVariable) {
  int32_t iResult = 1;
  char buffer[64] = "";
  std::vector<std::string> calls = HostCallsOf([&] {
    api_.ReadGlobalW("w", iResult);
    // A null name is passed as null, not replaced with an empty text.
    api_.ReadGlobalI(nullptr, iResult);
    const char* value = api_.ReadGlobalS(u"s", iResult);
    // The host wrote into the object's own buffer and returned it.
    EXPECT_EQ(value,
              reinterpret_cast<const char*>(TOrvoApiInspector::StringData(api_).data()));
    EXPECT_STREQ(value, "global");
    api_.ReadGlobalArrayS("arr", 3, 4, buffer, iResult);
  });
  // The result pointer is recorded together with the value it holds, 1.
  std::string result = AddressText(&iResult) + " [1]";
  std::string data = AddressText(TOrvoApiInspector::StringData(api_).data());
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "OrvoReadGlobalW \"w\" " + result,
                "OrvoReadGlobalI null " + result,
                "OrvoReadGlobal$ \"s\" " + data + " " + result,
                "OrvoReadGlobalArray$ \"arr\" 3 4 " + AddressText(buffer) + " " + result,
            }));
  EXPECT_STREQ(buffer, "global");  // the caller's buffer, not the object's
  // Writing the buffer leaves the library's folder alone.
  const Text& path = TOrvoApiInspector::PathToDll(api_);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), PathSeparator());
}

TEST_F(OrvoApiTest, EmptyAndNullNamesShowTheBareMessage) {
  Behaviour().i_result = 0;
  int32_t iResult = 1;
  std::vector<std::string> calls;
  std::string messages = MessagesOf([&] {
    calls = HostCallsOf([&] {
      api_.ReadGlobalS(u"", iResult);
      api_.ReadGlobalW(nullptr, iResult);
    });
  });
  EXPECT_EQ(messages, "Unknown Var : \nUnknown Var : \n");
  ASSERT_EQ(calls.size(), 2u);
  // An empty 8-bit text, not a null pointer.
  EXPECT_EQ(calls[0].substr(0, 19), "OrvoReadGlobal$ \"\" ");
  EXPECT_EQ(calls[1].substr(0, 21), "OrvoReadGlobalW null ");
}

TEST_F(OrvoApiTest, ReadGlobalSConvertsTheNameToTheAnsiCodePage) {
  Behaviour().i_result = 0;
  Text name = T("Maß\xe4\xb8\xad");  // "Maß中": the code page has no 中
  std::string ansi = TextToAnsi(name);
  ASSERT_EQ(ansi.find("\xe4\xb8\xad"), std::string::npos);
  int32_t iResult = 1;
  std::vector<std::string> calls;
  std::string messages =
      MessagesOf([&] { calls = HostCallsOf([&] { api_.ReadGlobalS(name, iResult); }); });
  ASSERT_EQ(calls.size(), 1u);
  std::string sent = "OrvoReadGlobal$ " + QuoteText(ansi.c_str()) + " ";
  EXPECT_EQ(calls[0].substr(0, sent.size()), sent);
  EXPECT_EQ(ansi.substr(0, 3), "Ma\xdf");  // ß is in the code page
  // The message names the variable as the caller wrote it.
  EXPECT_EQ(messages, "Unknown Var : Maß\xe4\xb8\xad\n");
}

TEST_F(OrvoApiTest, CreateLineHandsTheHostCopies) {
  // The host overwrites both points it receives. Because CreateLine takes copies, the caller's
  // arrays must come back unchanged.
  Behaviour().overwrite_points = true;
  Behaviour().results["OrvoCreateLine"].number = 17;
  TOrvoPoint start = {1, 2, 3};
  TOrvoPoint end = {4, 5, 6};
  std::vector<std::string> calls =
      HostCallsOf([&] { EXPECT_EQ(api_.CreateLine(start, end), 17); });
  EXPECT_EQ(start, (TOrvoPoint{1, 2, 3}));
  EXPECT_EQ(end, (TOrvoPoint{4, 5, 6}));
  ASSERT_EQ(calls.size(), 1u);
  // The host saw the values, at addresses other than the caller's.
  EXPECT_NE(calls[0].find(" [1 2 3] "), std::string::npos) << calls[0];
  EXPECT_NE(calls[0].find(" [4 5 6]"), std::string::npos) << calls[0];
  // The addresses the host saw are not the caller's, which confirms that copies were passed.
  EXPECT_EQ(calls[0].find(AddressText(start.data())), std::string::npos);
  EXPECT_EQ(calls[0].find(AddressText(end.data())), std::string::npos);
}

TEST_F(OrvoApiTest, GetGlobalMacroVarSStoresThroughTheCallersVariable) {
  const char* variable = "earlier";
  std::vector<std::string> calls = HostCallsOf([&] {
    // The host stores its text pointer through the caller's variable and returns the same pointer.
    const char* value = api_.GetGlobalMacroVarS(12, variable);
    EXPECT_EQ(value, Behaviour().macro_var_text->c_str());
  });
  EXPECT_EQ(variable, Behaviour().macro_var_text->c_str());
  EXPECT_EQ(calls, (std::vector<std::string>{"OrvoGetGlobalMacroVar$ 12 " +
                                             AddressText(&variable)}));
  // A host that stores nothing leaves the variable alone, without a message.
  Behaviour().macro_var_text.reset();
  Behaviour().results["OrvoGetGlobalMacroVar$"].text = "value";
  variable = "mine";
  std::string messages =
      MessagesOf([&] { EXPECT_STREQ(api_.GetGlobalMacroVarS(1, variable), "value"); });
  EXPECT_STREQ(variable, "mine");
  EXPECT_EQ(messages, "");
}

}  // namespace
