// Progsep splits one NC file that holds several programs into one file per
// program, in a folder named after the input under the "machinedir" folder.
// Its state lives in module-level variables for the whole run.
#ifndef ORVO_PROGSEP_PROGSEP_H_
#define ORVO_PROGSEP_PROGSEP_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/line_list.h"
#include "common/text.h"
#include "common/text_file.h"

/// The input's lines; read by index, never changed.
extern LineList Lines;
/// The program being collected, behind its empty first line.
extern LineList OutputLines;
/// Index in Lines of the line being examined.
extern size_t LineIndex;
/// Program files written so far in this run.
extern int32_t FileCount;
/// The number that names the next program file but the first.
extern int32_t ProgramNumber;
/// How many characters after the "P" of a number line are read, and the
/// width of the number in file names.
extern int32_t PrgNumberLen;
/// The characters read after a "P"; later the number text of a file name.
extern Text NumberText;
/// The folder that receives the program files.
extern Text OutputFolder;
/// The path of the input file, as given on the command line.
extern Text InputPath;

/// Saves a program file as SaveTextFile does.
using ProgramFileSaver = bool (*)(const Text& path, const LineList& lines,
                                  std::string* error);

/// Walks Lines once and writes each program that an end line ("M30") closes
/// and that holds at least one line before it, through |save| (which lets
/// the split run in memory). A file that cannot be written ends the process
/// with exit code 1; files written before it stay.
void Split(ProgramFileSaver save = SaveTextFile);

#endif  // ORVO_PROGSEP_PROGSEP_H_
