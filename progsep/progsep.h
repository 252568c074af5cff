// Progsep splits one NC file that holds several programs into one file per
// program, in a folder named after the input under the "machinedir" folder.
// Its state lives in module-level variables for the whole run; StartSplit
// sets all of it up, for the program and the fuzzer alike.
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
/// The characters read after the "P" of the last number line.
extern Text NumberText;
/// The folder that receives the program files.
extern Text OutputFolder;
/// The path of the input file, as given on the command line.
extern Text InputPath;

/// Readies the state for a split of Lines, which holds the input already:
/// the input's path, the output folder and the number width as given,
/// OutputLines one empty line, no file written yet and program number 1.
void StartSplit(const Text& input_path, const Text& output_folder,
                int32_t prg_number_len);

/// Saves a program file as SaveTextFile does.
using ProgramFileSaver = bool (*)(const Text& path, const LineList& lines,
                                  std::string* error);

/// Saves a program file as SaveTextFile does, without waiting for the disk:
/// the program files can be made again from the input, which stays as it
/// was, and a run writes thousands of them.
bool SaveProgramFile(const Text& path, const LineList& lines, std::string* error);

/// Walks Lines once and writes each program that an end line ("M30") closes
/// and that holds at least one line before it, through |save| (which lets
/// the split run in memory). Stops at the first file that cannot be written
/// and returns false with the reason in |error|; files written before it
/// stay.
bool Split(ProgramFileSaver save, std::string* error);

#endif  // ORVO_PROGSEP_PROGSEP_H_
