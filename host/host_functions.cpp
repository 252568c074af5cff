/*
 * Records every host function call a macro library makes and answers it from settings given
 * beforehand. Each exported function appends its name and its arguments as text to HostCalls, and
 * echoes that line with "> " when Behaviour().trace is set. Most of them return the number steered
 * in Behaviour().results under that exact name, or zero. StartMacroCall installs the argument
 * list, which the load functions then consume in order through the cursor held in Current(). The
 * state objects are heap singletons that are never deleted, so no destructor runs for them at
 * exit.
 */
#include "host/host_functions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The argument list of the macro call in progress. next is the position of the next argument to
// hand out. missing_api_calls counts OrvoMissingAPI calls since StartMacroCall.
struct MacroCall {
  std::vector<HostArg> args;
  // Kept in step with args so that the pointers HostOrvoNexlexLoadString returns stay valid until
  // the next StartMacroCall.
  std::vector<std::string> texts;  // each argument as text, kept for the call
  size_t next = 0;
  int missing_api_calls = 0;
};

MacroCall& Current() {
  static MacroCall* call = new MacroCall;
  return *call;
}

// The constant empty text handed out past the last argument.
const char kEmpty[] = "";

// The "DLLVARSXX" structure: the libraries only test its address.
struct DllVars {
  int32_t reserved[16];
} dll_vars;

void Out(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // Flushed at once, so each line reaches stdout in call order.
  std::fflush(stdout);
}

void Record(const char* name, std::vector<std::string> args = {}) {
  HostCall call{name, std::move(args)};
  if (Behaviour().trace) Out("> " + call.Line() + "\n");
  HostCalls().push_back(std::move(call));
}

const HostResult* Steered(const char* name) {
  const auto& results = Behaviour().results;
  auto found = results.find(name);
  // Null when nothing is steered. The lookup needs the exact name, including the trailing blank of
  // "OrvoNexlexAddress ".
  return found == results.end() ? nullptr : &found->second;
}

double Number(const char* name, double fallback = 0) {
  const HostResult* steered = Steered(name);
  return steered ? steered->number : fallback;
}

// The conversion truncates toward zero, so a steered 2.9 returns 2.
int32_t Int(const char* name) { return static_cast<int32_t>(Number(name)); }

// Only an optional "-" and decimal digits, within 32 bits, read as an int.
bool ReadInt(const std::string& text, int32_t* value) {
  // digits is where the digits start. An empty text, a lone "-", a "+" or a blank is rejected.
  size_t digits = text.size() > 0 && text[0] == '-' ? 1 : 0;
  // At most 11 digits keeps strtoll in range. The bound check below still rejects "-2147483649",
  // and on any rejection *value is left as it was.
  if (digits == text.size() || text.size() - digits > 11) return false;
  for (size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  long long parsed = std::strtoll(text.c_str(), nullptr, 10);
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  *value = static_cast<int32_t>(parsed);
  return true;
}

const HostArg* NextArg() {
  MacroCall& call = Current();
  if (call.next >= call.args.size()) return nullptr;
  // The argument is consumed whether or not the caller can use it.
  return &call.args[call.next++];
}

std::string PointText(const double* point) {
  if (point == nullptr) return "null";
  // The three coordinates are read from the caller's array, so a non-null point must hold at least
  // three doubles.
  return AddressText(point) + " [" + RealText(point[0]) + " " + RealText(point[1]) + " " +
         RealText(point[2]) + "]";
}

std::string IntText(int64_t value) { return std::to_string(value); }

std::string IntRefText(const int32_t* value) {
  if (value == nullptr) return "null";
  return AddressText(value) + " [" + IntText(*value) + "]";
}

void WriteIResult(int32_t* iResult) {
  // The caller's int is written only when an i_result is configured.
  if (Behaviour().i_result && iResult != nullptr) *iResult = *Behaviour().i_result;
}

}  // namespace

HostArg HostArg::Text(std::string bytes) {
  HostArg arg;
  arg.kind = Kind::kText;
  arg.text = std::move(bytes);
  return arg;
}

HostArg HostArg::Integer(int64_t value) {
  HostArg arg;
  arg.kind = Kind::kInteger;
  arg.value = value;
  return arg;
}

HostArg HostArg::Null() { return HostArg(); }

HostBehaviour& Behaviour() {
  static HostBehaviour* behaviour = [] {
    auto* made = new HostBehaviour;
#ifdef ORVOHOST_NO_STRUCT
    // A build with ORVOHOST_NO_STRUCT starts with no_struct set, so HostOrvoGetStructPtr then
    // returns null.
    made->no_struct = true;
#endif
    return made;
  }();
  return *behaviour;
}

std::vector<HostCall>& HostCalls() {
  static auto* calls = new std::vector<HostCall>;
  return *calls;
}

void StartMacroCall(std::vector<HostArg> args) {
  MacroCall& call = Current();
  call.args = std::move(args);
  call.texts.clear();
  for (const HostArg& arg : call.args) {
    // Integer arguments become decimal text, and the other kinds keep their text field.
    call.texts.push_back(arg.kind == HostArg::Kind::kInteger ? IntText(arg.value)
                                                             : arg.text);
  }
  call.next = 0;
  // Resetting the cursor and the counter makes each macro call read its arguments and missing-API
  // modes from the start.
  call.missing_api_calls = 0;
}

std::string HostCall::Line() const {
  std::string line = name;
  for (const std::string& arg : args) line += " " + arg;
  return line;
}

std::string QuoteText(const char* text) {
  if (text == nullptr) return "null";
  std::string quoted = "\"";
  for (const char* c = text; *c; ++c) {
    quoted += *c;
    // Embedded quotes are doubled: a"b becomes "a""b".
    if (*c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string AddressText(const void* address) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "@0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
  return buffer;
}

std::string RealText(double value) {
  char buffer[40];
  // 17 significant digits are enough to read the same double back.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The host functions, exported by host_exports-<platform>.cpp.
extern "C" {

void* HostOrvoMissingAPI(void* FunctionName, void* lpfnFunction) {
  (void)lpfnFunction;
  HostBehaviour& behaviour = Behaviour();
  MacroCall& call = Current();
  const std::vector<bool>& modes = behaviour.missing_api_text_args;
  size_t index = static_cast<size_t>(call.missing_api_calls++);
  // Modes are indexed by call count, and the last mode repeats for every later call. An empty list
  // means the argument is never read.
  bool text_arg = !modes.empty() && modes[std::min(index, modes.size() - 1)];
  std::vector<std::string> args;
  // Without arguments the first one holds whatever the caller left there:
  // only a script that says so has it read.
  if (text_arg) args.push_back(QuoteText(static_cast<const char*>(FunctionName)));
  Record("OrvoMissingAPI", args);
  HostCall shown{"OrvoMissingAPI", args};
  // The line is printed even without trace, and without the "> " prefix.
  Out(shown.Line() + "\n");
  if (!behaviour.missing_api_result) return nullptr;
  // The pointer refers to the behaviour's own string and stays valid while that string is
  // unchanged.
  return const_cast<char*>(behaviour.missing_api_result->c_str());
}

int32_t HostOrvoNexLex() {
  Record("OrvoNexLex");
  return Int("OrvoNexLex");
}

double HostOrvoNexlexLoadDouble() {
  Record("OrvoNexlexLoadDouble");
  return Number("OrvoNexlexLoadDouble");
}

int32_t HostOrvoNexlexLoadInt(int32_t DefaultValue) {
  Record("OrvoNexlexLoadInt", {IntText(DefaultValue)});
  const HostArg* arg = NextArg();
  // Past the last argument, the default comes back.
  if (arg == nullptr) return DefaultValue;
  int32_t value = DefaultValue;
  switch (arg->kind) {
    case HostArg::Kind::kInteger:
      // An integer outside 32 bits leaves the default. Text is accepted only in ReadInt's form,
      // and a null argument also gives the default.
      if (arg->value >= INT32_MIN && arg->value <= INT32_MAX) {
        value = static_cast<int32_t>(arg->value);
      }
      break;
    case HostArg::Kind::kText:
      ReadInt(arg->text, &value);
      break;
    case HostArg::Kind::kNull:
      break;
  }
  return value;
}

const char* HostOrvoNexlexLoadString() {
  Record("OrvoNexlexLoadString");
  MacroCall& call = Current();
  // Past the last argument the result is non-null empty text, while a null argument gives nullptr
  // and still moves the cursor.
  if (call.next >= call.args.size()) return kEmpty;
  size_t index = call.next++;
  if (call.args[index].kind == HostArg::Kind::kNull) return nullptr;
  return call.texts[index].c_str();
}

void HostOrvoNexlexSaveInt(int32_t Value) {
  Record("OrvoNexlexSaveInt", {IntText(Value)});
  Out(IntText(Value) + "\n");
}

void HostOrvoNexlexSaveDouble(double Value) {
  Record("OrvoNexlexSaveDouble", {RealText(Value)});
  Out(RealText(Value) + "\n");
}

void HostOrvoNexlexSaveString(const char* _string) {
  Record("OrvoNexlexSaveString", {QuoteText(_string)});
  // The text is echoed raw, and null prints an empty line.
  Out(std::string(_string ? _string : "") + "\n");
}

int32_t HostOrvoNexlexLoadKurve() {
  Record("OrvoNexlexLoadKurve");
  return Int("OrvoNexlexLoadKurve");
}

int32_t HostOrvoNexlexLoadGroup() {
  Record("OrvoNexlexLoadGroup");
  return Int("OrvoNexlexLoadGroup");
}

int32_t HostOrvoNexlexLoadASM() {
  Record("OrvoNexlexLoadASM");
  return Int("OrvoNexlexLoadASM");
}

int32_t HostOrvoNexlexLoadNUS(void* lpnumber_Integer) {
  Record("OrvoNexlexLoadNUS", {AddressText(lpnumber_Integer)});
  return Int("OrvoNexlexLoadNUS");
}

int32_t HostOrvoNexlexLoadNUC(void* lpnumber_Integer) {
  Record("OrvoNexlexLoadNUC", {AddressText(lpnumber_Integer)});
  return Int("OrvoNexlexLoadNUC");
}

void HostOrvoNexlexLoadPoint(double* Point) {
  Record("OrvoNexlexLoadPoint", {PointText(Point)});
  if (Point == nullptr) return;
  // Every element of kHostPoint is copied, so Point must have that many doubles.
  for (size_t i = 0; i < kHostPoint.size(); ++i) Point[i] = kHostPoint[i];
}

int32_t HostOrvoNexlexGetIVar() {
  Record("OrvoNexlexGetIVar");
  return Int("OrvoNexlexGetIVar");
}

int32_t HostOrvoNexlexGetWVar() {
  Record("OrvoNexlexGetWVar");
  return Int("OrvoNexlexGetWVar");
}

int32_t HostOrvoNexlexGetSVar() {
  Record("OrvoNexlexGetSVar");
  return Int("OrvoNexlexGetSVar");
}

double HostOrvoNexlexAddress(const char* address) {
  Record("OrvoNexlexAddress ", {QuoteText(address)});
  return Number("OrvoNexlexAddress ");
}

int32_t HostOrvoNexlexGetSubCommand(void* lpSubCommandList_PAnsiChar) {
  Record("OrvoNexlexGetSubCommand", {AddressText(lpSubCommandList_PAnsiChar)});
  return Int("OrvoNexlexGetSubCommand");
}

uintptr_t HostOrvoGetWnd(int32_t WndID) {
  Record("OrvoGetWnd", {IntText(WndID)});
  // The steered double is converted to a handle value.
  return static_cast<uintptr_t>(Number("OrvoGetWnd"));
}

int32_t HostOrvoGetModuleNo() {
  Record("OrvoGetModuleNo");
  return Int("OrvoGetModuleNo");
}

void* HostOrvoGetStructPtr(const char* _StructName) {
  Record("OrvoGetStructPtr", {QuoteText(_StructName)});
  if (Behaviour().no_struct || _StructName == nullptr) return nullptr;
  // Only the exact name "DLLVARSXX" gives the structure's address.
  if (std::strcmp(_StructName, "DLLVARSXX") != 0) return nullptr;
  return &dll_vars;
}

void HostOrvoStatusPaneWrite(const char* _String) {
  Record("OrvoStatusPaneWrite", {QuoteText(_String)});
}

int32_t HostOrvoCreateLine(double* StartPoint, double* EndPoint) {
  Record("OrvoCreateLine", {PointText(StartPoint), PointText(EndPoint)});
  // When overwrite_points is set, each non-null point gets kHostPoint.
  if (Behaviour().overwrite_points) {
    for (size_t i = 0; i < kHostPoint.size(); ++i) {
      if (StartPoint) StartPoint[i] = kHostPoint[i];
      if (EndPoint) EndPoint[i] = kHostPoint[i];
    }
  }
  return Int("OrvoCreateLine");
}

double HostOrvoReadGlobalW(const char* _VarName, int32_t* iResult) {
  Record("OrvoReadGlobalW", {QuoteText(_VarName), IntRefText(iResult)});
  WriteIResult(iResult);
  return Number("OrvoReadGlobalW");
}

int32_t HostOrvoReadGlobalI(const char* _VarName, int32_t* iResult) {
  Record("OrvoReadGlobalI", {QuoteText(_VarName), IntRefText(iResult)});
  WriteIResult(iResult);
  return Int("OrvoReadGlobalI");
}

const char* HostOrvoReadGlobalS(const char* _VarName, char* _StringData,
                                int32_t* iResult) {
  Record("OrvoReadGlobal$",
         {QuoteText(_VarName), AddressText(_StringData), IntRefText(iResult)});
  WriteIResult(iResult);
  // A steered result wins and leaves the caller's buffer untouched.
  if (const HostResult* steered = Steered("OrvoReadGlobal$")) {
    return steered->text ? steered->text->c_str() : nullptr;
  }
  const std::string& text = Behaviour().global_text;
  if (_StringData == nullptr) return nullptr;
  // Otherwise global_text is copied with its terminator, so the buffer needs room for its size
  // plus one.
  std::memcpy(_StringData, text.c_str(), text.size() + 1);
  return _StringData;
}

void HostOrvoReadGlobalArrayS(const char* _Varname, int32_t iStart, int32_t iNumber,
                              char* _StringData, int32_t* iResult) {
  Record("OrvoReadGlobalArray$", {QuoteText(_Varname), IntText(iStart), IntText(iNumber),
                                  AddressText(_StringData), IntRefText(iResult)});
  WriteIResult(iResult);
  const std::string& text = Behaviour().global_text;
  if (_StringData != nullptr) {
    // iStart and iNumber are only recorded, and the whole global_text is copied whatever they
    // hold.
    std::memcpy(_StringData, text.c_str(), text.size() + 1);
  }
}

const char* HostOrvoGetGlobalMacroVarS(int32_t _VarNumber, const char** _StringData) {
  Record("OrvoGetGlobalMacroVar$", {IntText(_VarNumber), AddressText(_StringData)});
  const std::optional<std::string>& stored = Behaviour().macro_var_text;
  // The stored pointer is written before the steering check, so it is set even when a steered
  // result is returned.
  if (stored && _StringData != nullptr) *_StringData = stored->c_str();
  if (const HostResult* steered = Steered("OrvoGetGlobalMacroVar$")) {
    return steered->text ? steered->text->c_str() : nullptr;
  }
  return stored ? stored->c_str() : nullptr;
}

}  // extern "C"
