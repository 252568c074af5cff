// The line format of a parameter file: key, separator ("=" or ":"), value and
// an optional comment after the last ";".
#ifndef ORVO_PARAMETER_PARAM_LINE_H_
#define ORVO_PARAMETER_PARAM_LINE_H_

#include <cstdint>

#include "common/text.h"
#include "parameter/param_state.h"

/// The 1-based position of the last hit of |SubStr| in |S|, where each search
/// after a hit starts two positions after it (so of ";;" the first counts);
/// 0 when |SubStr| is empty or absent.
int32_t LastSubstringPos(TextView SubStr, TextView S);

/// The 1-based position of the separator of |line|: its first "=", or when
/// it has none its first ":"; 0 when it has neither.
uint32_t SeparatorPos(TextView line);

/// Makes |entry| the record of |line|: LeadingStr, CommentStr, IndexStr and
/// iType as the parameter file format defines them; AdditionalValueStr
/// empty. The record views |line|, which must outlive it. Throws
/// std::length_error for a line of more than 2^32 - 1 characters.
void ParseParamLine(TextView line, AIndexEntry* entry);

/// The comment part of CommentStr is cut to this many characters.
constexpr size_t kMaxCommentLength = 511;

#endif  // ORVO_PARAMETER_PARAM_LINE_H_
