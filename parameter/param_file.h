// Reading the parameter file into ParamLines and ParamEntries, and writing
// ParamLines back.
#ifndef ORVO_PARAMETER_PARAM_FILE_H_
#define ORVO_PARAMETER_PARAM_FILE_H_

#include "common/text.h"

/// Empties ParamEntries and ParamLines, reads the file at |path| into
/// ParamLines and appends one parsed record per line to ParamEntries, each
/// becoming CurrentEntry in turn. Shows "File does not Contains Valid
/// Lines!" for a file without lines. When the file cannot be read, shows a
/// message naming the path and the reason, leaves both lists empty and
/// returns false.
bool ReadParamFile(const Text& path);

/// Writes ParamLines to |path| in the encoding it was read in, CR LF after
/// every line. When that fails, shows a message naming the path and the
/// reason, leaves the file as it was and returns false.
bool WriteParamFile(const Text& path);

#endif  // ORVO_PARAMETER_PARAM_FILE_H_
