// The script orvohost runs: one call of a library export per line.
#ifndef ORVO_HOST_SCRIPT_H_
#define ORVO_HOST_SCRIPT_H_

#include <string>
#include <string_view>
#include <vector>

#include "host/host_functions.h"

/// One line of a script, split into its name and its arguments.
struct ScriptLine {
  enum class Kind { kSkip, kCall, kDirective };
  Kind kind = Kind::kSkip;
  std::string name;  // the export to call, or the directive after "@"
  std::vector<HostArg> args;
};

/// Splits |line| (without its line end; a trailing CR is ignored). Blank
/// lines and lines whose first non-blank character is "#" are kSkip, lines
/// that start with "@" are kDirective. An argument is "text" (a doubled ""
/// stands for one quote), an integer (optional "-", decimal digits), or
/// null. Returns false with |error| set for a line it cannot read.
bool ParseScriptLine(std::string_view line, ScriptLine* parsed, std::string* error);

/// The lines of |bytes|, split at LF.
std::vector<std::string_view> SplitLines(std::string_view bytes);

/// Applies the directive |line| to |behaviour|; returns false with |error|
/// set for an unknown directive or wrong arguments.
bool ApplyDirective(const ScriptLine& line, HostBehaviour* behaviour, std::string* error);

#endif  // ORVO_HOST_SCRIPT_H_
