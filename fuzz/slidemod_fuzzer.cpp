// Slidemod's one-pass rewrite against the literal walk that searches back
// and deletes in place, on any input; and its rewrite of the bytes against
// the rewrite of the decoded lines, where the encoding allows the former.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ansi.h"
#include "common/line_list.h"
#include "common/text_file.h"
#include "fuzz/fuzz_check.h"
#include "slidemod/byte_rewrite.h"
#include "slidemod/fold_oracle.h"
#include "slidemod/m_code_rewrite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LineList fast;
  LineList literal;
  DecodeTextFile(bytes, &fast);
  DecodeTextFile(bytes, &literal);
  RewriteMCodes(&fast);
  RewriteMCodesLiterally(&literal);
  FUZZ_CHECK_EQ(fast.Count(), literal.Count());
  for (size_t i = 0; i < fast.Count(); ++i) FUZZ_CHECK_EQ(fast.Get(i), literal.Get(i));
  FUZZ_CHECK(fast.encoding() == literal.encoding());

  size_t mark_size = 0;
  const TextEncoding encoding = DetectTextEncoding(bytes, &mark_size);
  if (encoding == TextEncoding::kUtf8 ||
      (encoding == TextEncoding::kAnsi && AnsiKeepsEveryByte())) {
    std::string from_bytes(bytes.substr(0, mark_size));
    RewriteMCodesOfBytes(bytes.substr(mark_size), [&](std::string_view piece) {
      from_bytes += piece;
      return true;
    });
    FUZZ_CHECK(from_bytes == EncodeTextFile(fast));

    // The same bytes given in pieces, of a size the input picks, so that
    // pieces end inside lines and between a CR and its LF.
    const size_t piece_size = 1 + (size > 0 ? data[size - 1] % 97 : 0);
    std::string in_pieces(bytes.substr(0, mark_size));
    ByteRewriter rewriter([&](std::string_view piece) {
      in_pieces += piece;
      return true;
    });
    for (std::string_view rest = bytes.substr(mark_size); !rest.empty();
         rest.remove_prefix(std::min(piece_size, rest.size()))) {
      rewriter.Feed(rest.substr(0, piece_size));
    }
    rewriter.Finish();
    FUZZ_CHECK(in_pieces == from_bytes);
  }
  return 0;
}
