// The library's way into the Orvo host: a table of the host's functions,
// each found by name in the host's main executable the first time it is
// needed and kept for the object's life.
#ifndef ORVO_PARAMETER_ORVOAPI_H_
#define ORVO_PARAMETER_ORVOAPI_H_

#include <array>
#include <cstdint>

#include "common/text.h"

/// The coordinates of a point; it always crosses to the host by address.
using TOrvoPoint = std::array<double, 3>;

// The host's functions. A text pointer is NUL-terminated 8-bit text in the
// ANSI code page; the host keeps what it returns, the caller keeps what it
// hands over.
using TApiInit = void* (*)(void* FunctionName, void* lpfnFunction);
using TOrvoNexlex = int32_t (*)();
using TOrvoNexlexLoadDouble = double (*)();
using TOrvoNexlexLoadInt = int32_t (*)(int32_t DefaultValue);
using TOrvoNexlexLoadString = const char* (*)();
using TOrvoNexlexSaveInt = void (*)(int32_t Value);
using TOrvoNexlexSaveDouble = void (*)(double Value);
using TOrvoNexlexSaveString = void (*)(const char* _string);
using TOrvoNexlexLoadKurve = int32_t (*)();
using TOrvoNexlexLoadGroup = int32_t (*)();
using TOrvoNexlexLoadASM = int32_t (*)();
using TOrvoNexlexLoadNUS = int32_t (*)(void* lpnumber_Integer);
using TOrvoNexlexLoadNUC = int32_t (*)(void* lpnumber_Integer);
using TOrvoNexlexLoadPoint = void (*)(TOrvoPoint* Point);
using TOrvoNexlexGetIVar = int32_t (*)();
using TOrvoNexlexGetWVar = int32_t (*)();
using TOrvoNexlexGetSVar = int32_t (*)();
using TOrvoNexlexAddress = double (*)(const char* address);
using TOrvoNexlexGetSubCommand = int32_t (*)(void* lpSubCommandList_PAnsiChar);
using TOrvoGetWND = uintptr_t (*)(int32_t WndID);
using TOrvoGetModuleNo = int32_t (*)();
using TOrvoGetStructPtr = void* (*)(const char* _StructName);
using TOrvoStatusPaneWrite = void (*)(const char* _String);
using TOrvoCreateLine = int32_t (*)(TOrvoPoint* StartPoint, TOrvoPoint* EndPoint);
using TOrvoReadGlobalW = double (*)(const char* _VarName, int32_t* iResult);
using TOrvoReadGlobalI = int32_t (*)(const char* _VarName, int32_t* iResult);
using TOrvoReadGlobalS = const char* (*)(const char* _VarName, char* _StringData,
                                         int32_t* iResult);
using TOrvoReadGlobalArrayS = void (*)(const char* _Varname, int32_t iStart,
                                       int32_t iNumber, char* _StringData,
                                       int32_t* iResult);
using TOrvoGetGlobalMacroVarS = const char* (*)(int32_t _VarNumber,
                                                const char** _StringData);

/// The table of host functions. A new object has every field zero, empty or
/// null; Init takes hold of the host module, and each method binds its host
/// function on first use. A function the host does not export is no error:
/// the method returns its fixed default and looks the name up again next
/// time.
class TOrvoApi {
  // The tests read the private fields.
  friend struct TOrvoApiInspector;

 private:
  Text sStringData;  // 1023 characters once Init has run: the host's buffer
  Text sPathToDll;   // folder of the library file, with its separator
  TApiInit ApiInit = nullptr;
  TOrvoNexlex OrvoNexLex = nullptr;
  TOrvoNexlexLoadDouble OrvoNexlexLoadDouble = nullptr;
  TOrvoNexlexLoadInt OrvoNexlexLoadInt = nullptr;
  TOrvoNexlexLoadString OrvoNexlexLoadString = nullptr;
  TOrvoNexlexSaveInt OrvoNexlexSaveInt = nullptr;
  TOrvoNexlexSaveDouble OrvoNexlexSaveDouble = nullptr;
  TOrvoNexlexSaveString OrvoNexlexSaveString = nullptr;
  TOrvoNexlexLoadKurve OrvoNexlexLoadKurve = nullptr;
  TOrvoNexlexLoadGroup OrvoNexlexLoadGroup = nullptr;
  TOrvoNexlexLoadASM OrvoNexlexLoadASM = nullptr;
  TOrvoNexlexLoadNUS OrvoNexlexLoadNUS = nullptr;
  TOrvoNexlexLoadNUC OrvoNexlexLoadNUC = nullptr;
  TOrvoNexlexLoadPoint OrvoNexlexLoadPoint = nullptr;
  TOrvoNexlexGetIVar OrvoNexlexGetIVar = nullptr;
  TOrvoNexlexGetWVar OrvoNexlexGetWVar = nullptr;
  TOrvoNexlexGetSVar OrvoNexlexGetSVar = nullptr;
  TOrvoNexlexAddress OrvoNexlexAddress = nullptr;
  TOrvoNexlexGetSubCommand OrvoNexlexGetSubCommand = nullptr;
  TOrvoGetWND OrvoGetWND = nullptr;
  TOrvoGetModuleNo OrvoGetModuleNo = nullptr;
  TOrvoGetStructPtr OrvoGetStructPtr = nullptr;
  TOrvoStatusPaneWrite OrvoStatusPaneWrite = nullptr;
  TOrvoCreateLine OrvoCreateLine = nullptr;
  TOrvoReadGlobalW OrvoReadGlobalW = nullptr;
  TOrvoReadGlobalI OrvoReadGlobalI = nullptr;
  TOrvoReadGlobalS OrvoReadGlobalS = nullptr;
  TOrvoReadGlobalArrayS OrvoReadGlobalArrayS = nullptr;
  TOrvoGetGlobalMacroVarS OrvoGetGlobalMacroVarS = nullptr;

 public:
  /// The module handle of the host's main executable, set by Init.
  uintptr_t hParentInst = 0;

  /// Takes the host's module handle and, when the host exports
  /// "OrvoMissingAPI", the library's folder and the host buffer. Returns
  /// false when there is no main module or no "OrvoMissingAPI"; reports
  /// nothing.
  bool Init();
  /// "OrvoNexLex"; -9999 without it.
  int32_t Nexlex();
  /// The next macro argument as host-owned text; a constant empty text
  /// (never null) without the host function.
  const char* NexlexLoadString();
  /// The next macro argument as an int, |DefaultValue| handed to the host;
  /// 0 without the host function.
  int32_t NexlexLoadInt(int32_t DefaultValue);
  /// NexlexLoadInt with DefaultValue 0.
  int32_t NexlexLoadInt();
  /// "OrvoNexlexLoadDouble"; -9999.0 without it.
  double NexlexLoadDouble();
  /// "OrvoNexlexSaveInt"; does nothing without it.
  void NexlexSaveInt(int32_t Value);
  /// "OrvoNexlexSaveDouble"; does nothing without it.
  void NexlexSaveDouble(double Value);
  /// Hands the macro its text result; does nothing without the host function.
  void NexlexSaveString(const char* _string);
  /// "OrvoNexlexLoadKurve"; -1 without it.
  int32_t NexlexLoadKurve();
  /// "OrvoNexlexLoadGroup"; -1 without it.
  int32_t NexlexLoadGroup();
  /// "OrvoNexlexLoadASM"; -1 without it.
  int32_t NexlexLoadASM();
  /// "OrvoNexlexLoadNUS"; -1 without it.
  int32_t NexlexLoadNUS(void* lpnumber_Integer);
  /// "OrvoNexlexLoadNUC"; -1 without it.
  int32_t NexlexLoadNUC(void* lpnumber_Integer);
  /// Lets the host fill |Point|; |Point| keeps its values without the host
  /// function.
  void NexlexLoadPoint(TOrvoPoint& Point);
  /// "OrvoNexlexGetIVar"; 0 without it.
  int32_t NexlexGetIVar();
  /// "OrvoNexlexGetWVar"; 0 without it.
  int32_t NexlexGetWVar();
  /// "OrvoNexlexGetSVar"; 0 without it.
  int32_t NexlexGetSVar();
  /// "OrvoNexlexAddress " (with its trailing blank); 0.0 without it.
  double NexlexAddress(const char* address);
  /// "OrvoNexlexGetSubCommand"; 0 without it.
  int32_t NexlexGetSubCommand(void* lpSubCommandList_PAnsiChar);
  /// The host module handle that Init took; binds nothing.
  uintptr_t GetParentInst();
  /// A host window handle from "OrvoGetWnd"; 0 without it.
  uintptr_t GetWND(int32_t WndID);
  /// The address of the host structure |_StructName|; null without the host
  /// function or the structure.
  void* GetStructPtr(const char* _StructName);
  /// Asks the host for a line between copies of the two points; the
  /// caller's points never change. 0 without the host function.
  int32_t CreateLine(TOrvoPoint StartPoint, TOrvoPoint EndPoint);
  /// "OrvoGetModuleNo"; 0 without it.
  int32_t GetModuleNo();
  /// "OrvoStatusPaneWrite"; does nothing without it.
  void StatusPaneWrite(const char* _String);
  /// A global real of the host. Shows "Unknown Var : " and the name when
  /// |iResult| is 0 after the host returned. -9999.0 without the host
  /// function (then nothing is shown and |iResult| is left alone).
  double ReadGlobalW(const char* _VarName, int32_t& iResult);
  /// A global int of the host; as ReadGlobalW, -9999 without the function.
  int32_t ReadGlobalI(const char* _VarName, int32_t& iResult);
  /// A global text of the host, which the host may write into this object's
  /// 2048-byte buffer; the name goes over in the ANSI code page. The result
  /// is the host's pointer, not copied; a constant empty text without the
  /// host function. Shows "Unknown Var : " as ReadGlobalW does.
  const char* ReadGlobalS(const Text& _VarName, int32_t& iResult);
  /// |iNumber| elements of a global text array from |iStart| on, written by
  /// the host into the caller's |_StringData|; as ReadGlobalW for the
  /// message; nothing happens without the host function.
  void ReadGlobalArrayS(const char* _Varname, int32_t iStart, int32_t iNumber,
                        char* _StringData, int32_t& iResult);
  /// Global macro variable |_VarNumber|: the host may store a pointer in the
  /// caller's |_StringData|. The result is the host's pointer, not copied; a
  /// constant empty text without the host function.
  const char* GetGlobalMacroVarS(int32_t _VarNumber, const char*& _StringData);
};

#endif  // ORVO_PARAMETER_ORVOAPI_H_
