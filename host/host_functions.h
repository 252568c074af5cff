// The substitute host's side of the Orvo host functions: the Nexlex argument
// queue, what the other functions answer (steerable by tests and scripts),
// and a record of every call. The functions themselves are plain C functions
// named Host<lookup name>; host_exports-<platform>.cpp exports them from the
// executable under their lookup names.
#ifndef ORVO_HOST_HOST_FUNCTIONS_H_
#define ORVO_HOST_HOST_FUNCTIONS_H_

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// One macro argument: text (its bytes), an integer, or null.
struct HostArg {
  enum class Kind { kText, kInteger, kNull };
  Kind kind = Kind::kNull;
  std::string text;   // kText: the bytes as handed to the library
  int64_t value = 0;  // kInteger

  static HostArg Text(std::string bytes);
  static HostArg Integer(int64_t value);
  static HostArg Null();
};

/// What a host function returns when steered: a number (ints, doubles,
/// handles) or a text; a text result may be null.
struct HostResult {
  double number = 0;
  std::optional<std::string> text;  // nullopt: a null text pointer
};

/// What the host functions other than the Nexlex queue do. Tests change it
/// directly; orvohost changes it from "@" lines of its script.
struct HostBehaviour {
  /// Per lookup name, what the function returns in place of its own answer.
  std::map<std::string, HostResult> results;
  /// What "OrvoReadGlobalW", "OrvoReadGlobalI", "OrvoReadGlobal$" and
  /// "OrvoReadGlobalArray$" write to iResult; nullopt leaves it alone.
  std::optional<int32_t> i_result = 1;
  /// Whether "OrvoCreateLine" writes kHostPoint into both of its points.
  bool overwrite_points = false;
  /// The text "OrvoReadGlobal$" writes into its buffer (and returns), and
  /// "OrvoReadGlobalArray$" writes into the caller's buffer.
  std::string global_text = "global";
  /// The text whose address "OrvoGetGlobalMacroVar$" stores through its
  /// pointer variable; nullopt stores nothing.
  std::optional<std::string> macro_var_text = std::string("macro var");
  /// Whether "OrvoGetStructPtr" answers null for every name, "DLLVARSXX"
  /// included.
  bool no_struct = false;
  /// What "OrvoMissingAPI" returns; nullopt is a null pointer.
  std::optional<std::string> missing_api_result = std::string("OrvoMissingAPI");
  /// How the calls of "OrvoMissingAPI" within one script line take their
  /// first argument, call by call, the last entry repeating: false ignores
  /// it (a call without arguments), true reads it as a text pointer.
  std::vector<bool> missing_api_text_args = {false};
  /// Whether every call prints a line on standard output.
  bool trace = false;
};

/// The point "OrvoNexlexLoadPoint" and, when asked, "OrvoCreateLine" write.
constexpr std::array<double, 3> kHostPoint = {1.5, -2.5, 99.0};

/// The host's state; one per process.
HostBehaviour& Behaviour();

/// Starts the arguments of one macro call; the unfetched rest of the last
/// call's arguments is dropped, and so is the per-call count of
/// "OrvoMissingAPI" calls.
void StartMacroCall(std::vector<HostArg> args);

/// One host function call as the host saw it: its lookup name and its
/// arguments in script notation ("text" with doubled quotes, integers,
/// null, reals, and addresses as @0x...).
struct HostCall {
  std::string name;
  std::vector<std::string> args;
  std::string Line() const;  // name and arguments joined by blanks
};

/// Every call made so far; tests clear it.
std::vector<HostCall>& HostCalls();

/// The script notation of a text argument, of an address, and of a real.
std::string QuoteText(const char* text);
std::string AddressText(const void* address);
std::string RealText(double value);

#endif  // ORVO_HOST_HOST_FUNCTIONS_H_
