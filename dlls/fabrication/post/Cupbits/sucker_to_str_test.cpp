// SuckerToStr's binding of the host functions, against a fake host whose
// lookup records every name asked for.
#include "dlls/fabrication/post/Cupbits/sucker_to_str.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One scripted host: which of the three exports it has, the flag texts its loading functions hand
// out in turn, and every lookup and call in order.
struct FakeHost {
  bool has_load = false;
  bool has_save = false;
  bool has_missing = false;
  std::vector<const char*> args;  // one per call, null for a null text
  size_t next_arg = 0;
  std::string last_name;
  std::vector<std::string> events;
};

// The fake functions are plain function pointers with no context, so they reach the current
// scenario's host through this global.
FakeHost* host = nullptr;

// Once the scripted texts run out it hands out empty text, as a host does for a call with no
// argument.
const char* NextArg() {
  if (host->next_arg >= host->args.size()) return "";
  return host->args[host->next_arg++];
}

const char* FakeLoad() {
  host->events.push_back("load");
  return NextArg();
}

void FakeSave(const char* text) { host->events.push_back("save " + std::string(text)); }

// "OrvoMissingAPI" is called with the arguments of the function it stands
// in for; the fake hands out a function of the matching type.
const char* FakeMissingForLoad() {
  host->events.push_back("missing()");
  return NextArg();
}

void FakeMissingForSave(const char* text) {
  host->events.push_back("missing(" + std::string(text) + ")");
}

template <typename F>
void* Address(F function) {
  return reinterpret_cast<void*>(function);
}

void* FakeLookup(const char* name) {
  const std::string asked = name;
  host->events.push_back("find " + asked);
  const std::string before = host->last_name;
  host->last_name = asked;
  if (asked == "OrvoNexlexLoadString" && host->has_load) return Address(FakeLoad);
  if (asked == "OrvoNexlexSaveString" && host->has_save) return Address(FakeSave);
  // With no OrvoMissingAPI, or for a name the fake does not know, the lookup fails as it does for
  // a host that lacks the export.
  if (asked != "OrvoMissingAPI" || !host->has_missing) return nullptr;
  if (before == "OrvoNexlexLoadString") return Address(FakeMissingForLoad);
  if (before == "OrvoNexlexSaveString") return Address(FakeMissingForSave);
  return nullptr;
}

struct Scenario {
  const char* name;
  bool has_load;
  bool has_save;
  bool has_missing;
  std::vector<const char*> args;  // one SuckerToStr call per argument
  std::vector<std::string> events;
};

const char kFindLoad[] = "find OrvoNexlexLoadString";
const char kFindSave[] = "find OrvoNexlexSaveString";
const char kFindMissing[] = "find OrvoMissingAPI";

// The events of each scenario are traced by hand; for instance "1011" gives 1 + 4 + 8 = 13, and
// when both functions are found only the first call looks anything up.
const Scenario kScenarios[] = {
    {"both found: looked up once, never again",
     true,
     true,
     false,
     {"1011", "1", "01"},
     {kFindLoad, "load", kFindSave, "save 13", "load", "save 1", "load", "save 2"}},
    {"no load function: OrvoMissingAPI without arguments, asked anew",
     false,
     true,
     true,
     {"1011", nullptr, "10"},
     {kFindLoad, kFindMissing, "missing()", kFindSave, "save 13", kFindLoad, kFindMissing,
      "missing()", "save 0", kFindLoad, kFindMissing, "missing()", "save 1"}},
    {"no save function: OrvoMissingAPI gets the text, asked anew",
     true,
     false,
     true,
     {"1011", "1a1 1"},
     {kFindLoad, "load", kFindSave, kFindMissing, "missing(13)", "load", kFindSave,
      kFindMissing, "missing(21)"}},
    {"neither function: both stand-ins, nothing kept",
     false,
     false,
     true,
     {" 1", "1"},
     {kFindLoad, kFindMissing, "missing()", kFindSave, kFindMissing, "missing(2)",
      kFindLoad, kFindMissing, "missing()", kFindSave, kFindMissing, "missing(1)"}},
    {"no load function and no OrvoMissingAPI: nothing is called",
     false,
     true,
     false,
     {"1", "1"},
     {kFindLoad, kFindMissing, kFindLoad, kFindMissing}},
    {"no save function and no OrvoMissingAPI: argument taken, no result",
     true,
     false,
     false,
     {"1", "1"},
     {kFindLoad, "load", kFindSave, kFindMissing, "load", kFindSave, kFindMissing}},
    {"host lacks everything: nothing is called",
     false,
     false,
     false,
     {"1"},
     {kFindLoad, kFindMissing}},
};

TEST(ConvertSuckerFlags, BindsHostFunctionsOnceAndFallsBackEveryCall) {
  for (const Scenario& s : kScenarios) {
    FakeHost fake;
    fake.has_load = s.has_load;
    fake.has_save = s.has_save;
    fake.has_missing = s.has_missing;
    fake.args = s.args;
    host = &fake;
    // The caches are globals that outlive a scenario. Without this reset, the functions bound in
    // one scenario would be reused in the next, and that scenario's find events would not appear.
    CachedLoadString = nullptr;
    CachedSaveString = nullptr;

    for (size_t call = 0; call < s.args.size(); ++call) {
      ConvertSuckerFlags(FakeLookup);
    }

    // Comparing the whole list checks order too: a save bound before the load call, or a lookup
    // repeated after a hit, shows up as a mismatch.
    EXPECT_EQ(fake.events, s.events) << s.name;
    // The stand-in is never kept in place of a missing function.
    if (!s.has_load) {
      EXPECT_EQ(CachedLoadString, nullptr) << s.name;
    }
    if (!s.has_save) {
      EXPECT_EQ(CachedSaveString, nullptr) << s.name;
    }
    // Cleared so that no fake function can reach a host that has gone out of scope.
    host = nullptr;
  }
}

}  // namespace
