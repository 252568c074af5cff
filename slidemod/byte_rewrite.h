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
#include <memory>
#include <string_view>

/// Takes a piece of the result: whole lines, each with its CR LF; returns
/// false to end the rewrite (a write that failed).
using WriteResultBytes = std::function<bool(std::string_view bytes)>;

/// Rewrites the lines of a file's bytes after its mark, which end at CR, LF
/// or CR LF, given in pieces as they are read, and hands the result to
/// |write| as the rewrite settles it. Only the lines that wait for a fold
/// are held, so that memory stays small whatever the file's size.
class ByteRewriter {
 public:
  explicit ByteRewriter(WriteResultBytes write);
  ~ByteRewriter();
  ByteRewriter(const ByteRewriter&) = delete;
  ByteRewriter& operator=(const ByteRewriter&) = delete;

  /// Takes the next piece of the bytes; returns false when |write| did.
  bool Feed(std::string_view bytes);
  /// Takes the end of the bytes and hands over the rest; returns false when
  /// |write| did.
  bool Finish();

 private:
  class Walk;
  std::unique_ptr<Walk> walk_;
};

/// The same, for bytes given whole.
bool RewriteMCodesOfBytes(std::string_view text, const WriteResultBytes& write);

#endif  // ORVO_SLIDEMOD_BYTE_REWRITE_H_
