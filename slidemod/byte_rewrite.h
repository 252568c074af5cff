// The M-code rewrite worked on the bytes of a file instead of its decoded
// lines, for encodings that give back every byte as it was: UTF-8, and an
// ANSI code page of one byte per character (see AnsiKeepsEveryByte). There
// the codes are ASCII bytes and the blanks bytes of code 32 or less, so the
// rewrite reads the same lines, and the result is the kept lines' bytes as
// they were, each ended by CR LF: what decoding, rewriting and saving the
// lines gives, without the cost of either conversion.
#ifndef ORVO_SLIDEMOD_BYTE_REWRITE_H_
#define ORVO_SLIDEMOD_BYTE_REWRITE_H_

#include <functional>
#include <string_view>

/// Takes a piece of the result: whole lines, each with its CR LF; returns
/// false to end the rewrite (a write that failed).
using WriteResultBytes = std::function<bool(std::string_view bytes)>;

/// Rewrites the lines of |text|, a file's bytes after its mark, which end at
/// CR, LF or CR LF, and hands the result to |write| as the rewrite settles
/// it. Returns false when |write| did.
bool RewriteMCodesOfBytes(std::string_view text, const WriteResultBytes& write);

#endif  // ORVO_SLIDEMOD_BYTE_REWRITE_H_
