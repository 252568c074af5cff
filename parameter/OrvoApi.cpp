/*
 * Implements TOrvoApi, which forwards each method to a host function exported by the main
 * executable. Init records the module handle, requires the "OrvoMissingAPI" export, and prepares
 * the library folder and the host text buffer. Every other method first binds its function pointer
 * through Bind, then passes its arguments on and returns the host's answer; when the export is
 * absent it returns a fixed default instead. Each object caches its own pointers in its fields,
 * and a failed lookup is tried again on the next call. The four ReadGlobal methods also report
 * through CheckVariable when the host leaves iResult at 0.
 */
#include "parameter/OrvoApi.h"

#include "common/ansi.h"
#include "common/message_box.h"
#include "common/module.h"
#include "common/paths.h"

namespace {

// Handed out where the host lacks a text function: never null, never
// written.
const char kEmptyText[] = "";

// The length of the host's text buffer in UTF-16 characters: with its
// terminating zero, 2048 bytes.
constexpr size_t kStringDataLength = 1023;

// Finds |field|'s host function under |name| unless it is bound already.
// Returns whether it is bound now. Without a module handle nothing is found,
// as GetProcAddress finds nothing in a null module.
template <typename F>
bool Bind(F& field, uintptr_t module, const char* name) {
  // A found pointer is kept and not looked up again, even if the module handle changes later. A
  // null lookup leaves the field null, so the next call searches again.
  if (field == nullptr && module != 0) {
    field = FunctionCast<F>(FindExport(reinterpret_cast<ModuleHandle>(module), name));
  }
  return field != nullptr;
}

// Shows "Unknown Var : " and the name when the host reported no variable.
void CheckVariable(int32_t iResult, TextView name) {
  // Only exactly 0 counts as unknown; any other value, negative ones included, stays silent.
  // Example: an iResult of -1 shows nothing.
  if (iResult != 0) return;
  ShowMessage(Text(u"Unknown Var : ") + Text(name));
}

// A null name becomes an empty Text, so the message ends right after "Unknown Var : ".
Text NameText(const char* name) { return name == nullptr ? Text() : AnsiToText(name); }

}  // namespace

bool TOrvoApi::Init() {
  // The handle is stored before the export check, so a failed Init still leaves hParentInst set
  // and later Bind calls can find functions.
  hParentInst = reinterpret_cast<uintptr_t>(MainModuleHandle());
  if (hParentInst == 0) return false;
  ApiInit = FunctionCast<TApiInit>(
      FindExport(reinterpret_cast<ModuleHandle>(hParentInst), "OrvoMissingAPI"));
  // Returning here leaves sPathToDll and sStringData empty; ReadGlobalS makes the buffer later if
  // it is needed.
  if (ApiInit == nullptr) return false;
  // The library's own file, not the host's: the module holding this code.
  sPathToDll = FolderPartOf(ModulePathOf(kEmptyText));
  sStringData = sPathToDll;
  // Text holds UTF-16, so 1023 characters plus the terminator make 2048 bytes. The resize pads
  // with zeros after the folder: a 20-character folder is followed by 1003 zero characters.
  sStringData.resize(kStringDataLength);
  return true;
}

int32_t TOrvoApi::Nexlex() {
  // Every forwarding method has this shape. The default can also be a real host answer, so a
  // caller cannot tell from the value alone whether the host was reached.
  if (!Bind(OrvoNexLex, hParentInst, "OrvoNexLex")) return -9999;
  return OrvoNexLex();
}

const char* TOrvoApi::NexlexLoadString() {
  if (!Bind(OrvoNexlexLoadString, hParentInst, "OrvoNexlexLoadString")) {
    // Only an unbound call is replaced by kEmptyText; a null returned by the host itself is passed
    // on unchanged.
    return kEmptyText;
  }
  return OrvoNexlexLoadString();
}

int32_t TOrvoApi::NexlexLoadInt(int32_t DefaultValue) {
  if (!Bind(OrvoNexlexLoadInt, hParentInst, "OrvoNexlexLoadInt")) return 0;
  return OrvoNexlexLoadInt(DefaultValue);
}

int32_t TOrvoApi::NexlexLoadInt() { return NexlexLoadInt(0); }

double TOrvoApi::NexlexLoadDouble() {
  if (!Bind(OrvoNexlexLoadDouble, hParentInst, "OrvoNexlexLoadDouble")) {
    return -9999.0;
  }
  return OrvoNexlexLoadDouble();
}

void TOrvoApi::NexlexSaveInt(int32_t Value) {
  if (!Bind(OrvoNexlexSaveInt, hParentInst, "OrvoNexlexSaveInt")) return;
  OrvoNexlexSaveInt(Value);
}

void TOrvoApi::NexlexSaveDouble(double Value) {
  if (!Bind(OrvoNexlexSaveDouble, hParentInst, "OrvoNexlexSaveDouble")) return;
  OrvoNexlexSaveDouble(Value);
}

void TOrvoApi::NexlexSaveString(const char* _string) {
  if (!Bind(OrvoNexlexSaveString, hParentInst, "OrvoNexlexSaveString")) return;
  OrvoNexlexSaveString(_string);
}

int32_t TOrvoApi::NexlexLoadKurve() {
  if (!Bind(OrvoNexlexLoadKurve, hParentInst, "OrvoNexlexLoadKurve")) return -1;
  return OrvoNexlexLoadKurve();
}

int32_t TOrvoApi::NexlexLoadGroup() {
  if (!Bind(OrvoNexlexLoadGroup, hParentInst, "OrvoNexlexLoadGroup")) return -1;
  return OrvoNexlexLoadGroup();
}

int32_t TOrvoApi::NexlexLoadASM() {
  if (!Bind(OrvoNexlexLoadASM, hParentInst, "OrvoNexlexLoadASM")) return -1;
  return OrvoNexlexLoadASM();
}

int32_t TOrvoApi::NexlexLoadNUS(void* lpnumber_Integer) {
  if (!Bind(OrvoNexlexLoadNUS, hParentInst, "OrvoNexlexLoadNUS")) return -1;
  return OrvoNexlexLoadNUS(lpnumber_Integer);
}

int32_t TOrvoApi::NexlexLoadNUC(void* lpnumber_Integer) {
  if (!Bind(OrvoNexlexLoadNUC, hParentInst, "OrvoNexlexLoadNUC")) return -1;
  return OrvoNexlexLoadNUC(lpnumber_Integer);
}

void TOrvoApi::NexlexLoadPoint(TOrvoPoint& Point) {
  if (!Bind(OrvoNexlexLoadPoint, hParentInst, "OrvoNexlexLoadPoint")) return;
  OrvoNexlexLoadPoint(&Point);
}

int32_t TOrvoApi::NexlexGetIVar() {
  if (!Bind(OrvoNexlexGetIVar, hParentInst, "OrvoNexlexGetIVar")) return 0;
  return OrvoNexlexGetIVar();
}

int32_t TOrvoApi::NexlexGetWVar() {
  if (!Bind(OrvoNexlexGetWVar, hParentInst, "OrvoNexlexGetWVar")) return 0;
  return OrvoNexlexGetWVar();
}

int32_t TOrvoApi::NexlexGetSVar() {
  if (!Bind(OrvoNexlexGetSVar, hParentInst, "OrvoNexlexGetSVar")) return 0;
  return OrvoNexlexGetSVar();
}

double TOrvoApi::NexlexAddress(const char* address) {
  // The host exports this one with a trailing blank.
  if (!Bind(OrvoNexlexAddress, hParentInst, "OrvoNexlexAddress ")) return 0.0;
  return OrvoNexlexAddress(address);
}

int32_t TOrvoApi::NexlexGetSubCommand(void* lpSubCommandList_PAnsiChar) {
  if (!Bind(OrvoNexlexGetSubCommand, hParentInst, "OrvoNexlexGetSubCommand")) {
    return 0;
  }
  return OrvoNexlexGetSubCommand(lpSubCommandList_PAnsiChar);
}

uintptr_t TOrvoApi::GetParentInst() { return hParentInst; }

uintptr_t TOrvoApi::GetWND(int32_t WndID) {
  // The lookup name is "OrvoGetWnd" and must match the export exactly, including case, whatever
  // the field is called.
  if (!Bind(OrvoGetWND, hParentInst, "OrvoGetWnd")) return 0;
  return OrvoGetWND(WndID);
}

void* TOrvoApi::GetStructPtr(const char* _StructName) {
  if (!Bind(OrvoGetStructPtr, hParentInst, "OrvoGetStructPtr")) return nullptr;
  return OrvoGetStructPtr(_StructName);
}

int32_t TOrvoApi::CreateLine(TOrvoPoint StartPoint, TOrvoPoint EndPoint) {
  if (!Bind(OrvoCreateLine, hParentInst, "OrvoCreateLine")) return 0;
  // The points came by value: the host writes into these copies only.
  return OrvoCreateLine(&StartPoint, &EndPoint);
}

int32_t TOrvoApi::GetModuleNo() {
  if (!Bind(OrvoGetModuleNo, hParentInst, "OrvoGetModuleNo")) return 0;
  return OrvoGetModuleNo();
}

void TOrvoApi::StatusPaneWrite(const char* _String) {
  if (!Bind(OrvoStatusPaneWrite, hParentInst, "OrvoStatusPaneWrite")) return;
  OrvoStatusPaneWrite(_String);
}

double TOrvoApi::ReadGlobalW(const char* _VarName, int32_t& iResult) {
  if (!Bind(OrvoReadGlobalW, hParentInst, "OrvoReadGlobalW")) return -9999.0;
  // The host may write iResult through the pointer. The check runs afterwards, so if the host does
  // not write, the caller's earlier value decides whether the message is shown. The value is
  // returned even when the variable is unknown.
  double value = OrvoReadGlobalW(_VarName, &iResult);
  CheckVariable(iResult, NameText(_VarName));
  return value;
}

int32_t TOrvoApi::ReadGlobalI(const char* _VarName, int32_t& iResult) {
  if (!Bind(OrvoReadGlobalI, hParentInst, "OrvoReadGlobalI")) return -9999;
  int32_t value = OrvoReadGlobalI(_VarName, &iResult);
  CheckVariable(iResult, NameText(_VarName));
  return value;
}

const char* TOrvoApi::ReadGlobalS(const Text& _VarName, int32_t& iResult) {
  // The export name uses "$", not "S"; a near miss does not bind.
  if (!Bind(OrvoReadGlobalS, hParentInst, "OrvoReadGlobal$")) return kEmptyText;
  // Without a completed Init the buffer would not be there; it is made now,
  // so that the host always gets its 2048 bytes.
  if (sStringData.size() != kStringDataLength) {
    // If Init ran, the size already matches and the folder text stays in the buffer for the host
    // to overwrite. Otherwise the buffer is padded with zeros.
    sStringData.resize(kStringDataLength);
  }
  // Characters that the ANSI code page lacks are not kept in what the host receives. The message
  // still uses the caller's original Text.
  std::string name = TextToAnsi(_VarName);
  // The host sees the UTF-16 buffer as 2048 raw bytes. The returned pointer may point into this
  // object's buffer, so it stays valid only while the buffer is not resized or destroyed.
  const char* value =
      OrvoReadGlobalS(name.c_str(), reinterpret_cast<char*>(&sStringData[0]), &iResult);
  CheckVariable(iResult, _VarName);
  return value;
}

void TOrvoApi::ReadGlobalArrayS(const char* _Varname, int32_t iStart, int32_t iNumber,
                                char* _StringData, int32_t& iResult) {
  if (!Bind(OrvoReadGlobalArrayS, hParentInst, "OrvoReadGlobalArray$")) return;
  // The host writes into the caller's buffer, and the caller must size it for iNumber elements.
  OrvoReadGlobalArrayS(_Varname, iStart, iNumber, _StringData, &iResult);
  CheckVariable(iResult, NameText(_Varname));
}

const char* TOrvoApi::GetGlobalMacroVarS(int32_t _VarNumber, const char*& _StringData) {
  if (!Bind(OrvoGetGlobalMacroVarS, hParentInst, "OrvoGetGlobalMacroVar$")) {
    return kEmptyText;
  }
  // The host gets the address of the caller's pointer and may store its own text pointer there.
  return OrvoGetGlobalMacroVarS(_VarNumber, &_StringData);
}
