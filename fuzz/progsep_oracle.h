// Progsep's split and file naming written out step by step over a line list,
// with no state beyond the walk's own, for comparing with the program's.
#ifndef ORVO_FUZZ_PROGSEP_ORACLE_H_
#define ORVO_FUZZ_PROGSEP_ORACLE_H_

#include <cstdint>
#include <vector>

#include "common/line_list.h"
#include "common/text.h"

/// One program file as the steps write it: its name and its lines.
struct OracleProgram {
  Text name;
  std::vector<Text> lines;
};

/// The program files that splitting |lines| writes, in order, with
/// |prg_number_len| as "PrgNumberLen" and |input_name| as the input's file
/// name. Names are the plain rule's, so two programs may share one.
std::vector<OracleProgram> SplitLiterally(const LineList& lines, int32_t prg_number_len,
                                          const Text& input_name);

#endif  // ORVO_FUZZ_PROGSEP_ORACLE_H_
