#include "common/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/ansi.h"
#include "common/files.h"

namespace {

// Bytes read at a time: their code units stay in the cache while they are
// split into lines.
constexpr size_t kReadSize = 256 * 1024;
// Bytes encoded at a time before they are written.
constexpr size_t kWriteSize = 256 * 1024;

// Copies the code units of |src| from |i| on to |out| up to the first CR or
// LF, or the end |n|, and returns where it stopped. Eight units at a time
// where SSE2 allows; a group holding the line end is copied whole, which
// only overwrites room that the next line's text takes.
inline size_t CopyToLineEnd(const char16_t* src, size_t i, size_t n, char16_t* out) {
  const size_t start = i;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi16(u'\r');
  const __m128i lf = _mm_set1_epi16(u'\n');
  while (i + 8 <= n) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (i - start)), units);
    const int ends = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf)));
    if (ends != 0)
      return i + (static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(ends))) >> 1);
    i += 8;
  }
#endif
  for (; i < n; ++i) {
    const char16_t c = src[i];
    if (c == u'\r' || c == u'\n') return i;
    out[i - start] = c;
  }
  return n;
}

// Decodes the single-byte text of |src| from |i| on through |table| into
// |out|, up to the first CR or LF byte or the end |n|, and returns where it
// stopped. Sixteen ASCII bytes at a time where SSE2 allows, which map to
// themselves; a group holding the line end is widened whole, which only
// overwrites room that the next line's text takes.
inline size_t DecodeToLineEnd(const unsigned char* src, size_t i, size_t n,
                              const char16_t* table, char16_t* out) {
  const size_t start = i;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
    if (_mm_movemask_epi8(bytes) == 0) {
      char16_t* to = out + (i - start);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8),
                       _mm_unpackhi_epi8(bytes, zero));
      if (ends != 0) return i + static_cast<size_t>(__builtin_ctz(ends));
      i += 16;
      continue;
    }
    const size_t stop = ends != 0 ? i + static_cast<size_t>(__builtin_ctz(ends)) : i + 16;
    for (; i < stop; ++i) out[i - start] = table[src[i]];
    if (ends != 0) return stop;
  }
#endif
  for (; i < n; ++i) {
    const unsigned char c = src[i];
    if (c == '\r' || c == '\n') return i;
    out[i - start] = table[c];
  }
  return n;
}

// Turns the bytes of a file, given in pieces, into the lines of a LineList,
// line ends left out. ANSI text of a code page of one byte per character is
// decoded straight into the list's text; any other is decoded piece by
// piece into a small buffer that stays in the cache, and split from there.
class Decoder {
 public:
  Decoder(uint64_t expected_bytes, LineList* lines)
      : expected_(expected_bytes), lines_(lines) {}

  // Looks at the first bytes of the file; returns the length of its mark.
  size_t DetectEncoding(std::string_view head) {
    size_t mark_size = 0;
    encoding_ = DetectTextEncoding(head, &mark_size);
    return mark_size;
  }

  // Decodes and splits |bytes|; a character cut by the end is kept for the
  // next piece.
  void Feed(std::string_view bytes, bool at_end) {
    if (!loader_) {
      // No encoding yields more code units than bytes. The line table is
      // sized once the first piece shows how long the lines are.
      const bool wide =
          encoding_ == TextEncoding::kUtf16LE || encoding_ == TextEncoding::kUtf16BE;
      const uint64_t units = wide ? expected_ / 2 : expected_;
      loader_ = std::make_unique<LineList::Loader>(lines_, static_cast<size_t>(units), 0);
    }
    const uint64_t fed_before = fed_;
    fed_ += bytes.size();
    const char16_t* table = encoding_ == TextEncoding::kAnsi ? AnsiByteTable() : nullptr;
    if (table != nullptr) {
      // Every CR and LF byte is a character of its own, and no character
      // is cut by a piece's end.
      SplitInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                [table](const unsigned char* src, size_t i, size_t n, char16_t* out) {
                  return DecodeToLineEnd(src, i, n, table, out);
                });
    } else {
      if (!carry_.empty()) {
        carry_.append(bytes.data(), bytes.size());
        std::string joined;
        joined.swap(carry_);
        Decode(joined, at_end);
      } else {
        Decode(bytes, at_end);
      }
      SplitInto(units_.data(), decoded_, CopyToLineEnd);
    }
    if (fed_before == 0 && fed_ < expected_) ExpectLinesLike(fed_);
  }

  void Finish() {
    if (!loader_) Feed(std::string_view(), true);
    loader_->Finish();
    lines_->set_encoding(encoding_);
    if (!carry_.empty()) {
      // Only a UTF-16 file of odd length leaves a byte over.
      lines_->set_odd_trailing_byte(static_cast<unsigned char>(carry_[0]));
    }
  }

 private:
  void Decode(std::string_view bytes, bool at_end) {
    if (units_.size() < bytes.size()) units_.resize(bytes.size());
    char16_t* out = units_.data();
    size_t used = bytes.size();
    switch (encoding_) {
      case TextEncoding::kAnsi:
        decoded_ = DecodeAnsiInto(bytes, out, at_end, &used);
        break;
      case TextEncoding::kUtf8:
        decoded_ = DecodeUtf8Into(bytes, out, at_end, &used);
        break;
      case TextEncoding::kUtf16LE:
      case TextEncoding::kUtf16BE: {
        const size_t units = bytes.size() / 2;
        if (units > 0) std::memcpy(out, bytes.data(), units * 2);
        if (encoding_ == TextEncoding::kUtf16BE) {
          for (size_t i = 0; i < units; ++i) {
            out[i] = static_cast<char16_t>((out[i] >> 8) | (out[i] << 8));
          }
        }
        decoded_ = units;
        used = units * 2;
        break;
      }
    }
    carry_.assign(bytes.data() + used, bytes.size() - used);
  }

  // Sizes the line table for the whole file from the lines in its first
  // |bytes|, so that it is not copied as it grows: a copy would touch as
  // much fresh memory again.
  void ExpectLinesLike(uint64_t bytes) {
    const double per_byte =
        static_cast<double>(loader_->count() + 1) / static_cast<double>(bytes);
    const double lines = per_byte * static_cast<double>(expected_) * 1.1 + 2 * kReadSize;
    if (lines < static_cast<double>(expected_) + 2) {
      loader_->ExpectLines(static_cast<size_t>(lines));
    } else {
      loader_->ExpectLines(static_cast<size_t>(expected_ + 2));
    }
  }

  // Ends a line at every CR, LF and CR LF among the |n| units (bytes or
  // code units) of |src|, which |copy| decodes up to a line end into the
  // list's text. A CR that ends one piece may pair with an LF that starts
  // the next.
  template <typename Unit, typename Copy>
  void SplitInto(const Unit* src, size_t n, Copy copy) {
    size_t i = 0;
    if (after_cr_ && n > 0) {
      if (src[0] == '\n') i = 1;
      after_cr_ = false;
    }
    loader_->RoomForLines(n - i);
    char16_t* out = loader_->Room(n - i, 0);
    while (i < n) {
      const size_t end = copy(src, i, n, out);
      out += end - i;
      if (end == n) break;
      loader_->Wrote(out);
      loader_->EndLine();
      i = end + 1;
      if (src[end] == '\r') {
        if (i == n) {
          after_cr_ = true;
        } else if (src[i] == '\n') {
          ++i;
        }
      }
    }
    loader_->Wrote(out);
  }

  uint64_t expected_;
  uint64_t fed_ = 0;  // bytes fed so far
  LineList* lines_;
  std::unique_ptr<LineList::Loader> loader_;
  TextEncoding encoding_ = TextEncoding::kAnsi;
  std::vector<char16_t> units_;  // the piece decoded
  size_t decoded_ = 0;           // code units in units_
  bool after_cr_ = false;        // the last unit split was a CR
  std::string carry_;            // bytes of a character cut by a piece's end
};

void AppendMark(TextEncoding encoding, std::string* out) {
  switch (encoding) {
    case TextEncoding::kAnsi:
      break;
    case TextEncoding::kUtf8:
      out->append("\xEF\xBB\xBF");
      break;
    case TextEncoding::kUtf16LE:
      out->append("\xFF\xFE");
      break;
    case TextEncoding::kUtf16BE:
      out->append("\xFE\xFF");
      break;
  }
}

// Encodes |text| into |out|, which has room for four bytes per code unit;
// returns how many bytes were written.
size_t EncodeInto(TextView text, TextEncoding encoding, char* out) {
  switch (encoding) {
    case TextEncoding::kAnsi:
      return EncodeAnsiInto(text, out);
    case TextEncoding::kUtf8:
      return EncodeUtf8Into(text, out);
    case TextEncoding::kUtf16LE:
      if (!text.empty()) std::memcpy(out, text.data(), 2 * text.size());
      return 2 * text.size();
    case TextEncoding::kUtf16BE: {
      char* p = out;
      for (char16_t c : text) {
        *p++ = static_cast<char>(c >> 8);
        *p++ = static_cast<char>(c & 0xFF);
      }
      return 2 * text.size();
    }
  }
  return 0;
}

// Encodes |line| and a CR LF into |out|, which has room for four bytes per
// code unit and the line end; returns how many bytes were written.
size_t EncodeLineInto(TextView line, TextEncoding encoding, char* out) {
  const size_t used = EncodeInto(line, encoding, out);
  switch (encoding) {
    case TextEncoding::kAnsi:
    case TextEncoding::kUtf8:
      // CR and LF are the same bytes in every ANSI code page and in UTF-8.
      std::memcpy(out + used, "\r\n", 2);
      return used + 2;
    case TextEncoding::kUtf16LE:
      std::memcpy(out + used, "\r\0\n\0", 4);
      return used + 4;
    case TextEncoding::kUtf16BE:
      std::memcpy(out + used, "\0\r\0\n", 4);
      return used + 4;
  }
  return used;
}

// Narrows the line of |size| code units at |units| into |out| and returns
// true when every unit is ASCII, false otherwise (|out| then holds junk).
// Sixteen units at a time where SSE2 allows, as long as |readable| units
// from |units| on may be read: a load may reach past the line into the next
// ones, and a store may write up to 16 bytes past the line into room the
// caller leaves for it. Lines of a few units are common enough in NC files
// that a save spends most of its time here.
inline bool NarrowAsciiLine(const char16_t* units, size_t size, size_t readable,
                            char* out) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (i < size && i + 16 <= readable) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 8));
    // Bit j is set when unit i + j is ASCII; units past the line count as such.
    unsigned ascii = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, high), zero),
                        _mm_cmpeq_epi16(_mm_and_si128(b, high), zero))));
    if (size - i < 16) ascii |= 0xFFFFu << (size - i);
    if ((ascii & 0xFFFFu) != 0xFFFFu) return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
    i += 16;
  }
#endif
  for (; i < size; ++i) {
    if (units[i] >= 0x80) return false;
    out[i] = static_cast<char>(units[i]);
  }
  return true;
}

// Encodes the lines [begin, end) of |lines| in |encoding|, each with a CR
// LF, into |buffer| of |capacity| bytes, of which |*used| are in use.
// |flush| empties the buffer when the next line does not fit; a line too
// long for even an empty buffer goes to |write_long| instead. A loaded line
// of ASCII in an ANSI code page or UTF-8, which write ASCII as itself, is
// narrowed straight from the loaded text: the common case, kept inline.
template <typename Flush, typename WriteLong>
bool EncodeLines(const LineList& lines, size_t begin, size_t end, TextEncoding encoding,
                 char* buffer, size_t capacity, size_t* used, Flush flush,
                 WriteLong write_long) {
  const bool ascii_is_bytes =
      (encoding == TextEncoding::kAnsi || encoding == TextEncoding::kUtf8) &&
      lines.LoadedTextIsSmall();
  const char16_t* loaded_text = lines.LoadedText();
  const uint32_t* loaded_starts = lines.LoadedStarts();
  const size_t loaded_size = lines.LoadedSize();
  for (size_t i = begin; i < end; ++i) {
    const LineList::LineId id = lines.IdAt(i);
    if (ascii_is_bytes && LineList::IsLoaded(id)) {
      const size_t start = loaded_starts[id];
      const size_t size = loaded_starts[id + 1] - start;
      // The line, 16 bytes that the narrowing may write past it, CR LF.
      if (size + 18 <= capacity) {
        if (*used + size + 18 > capacity && !flush()) return false;
        char* out = buffer + *used;
        if (NarrowAsciiLine(loaded_text + start, size, loaded_size - start, out)) {
          std::memcpy(out + size, "\r\n", 2);
          *used += size + 2;
          continue;
        }
      }
    }
    const TextView line = lines.TextOf(id);
    // Four bytes a unit at most, and room for the line end.
    const size_t needed = 4 * line.size() + 16;
    if (*used + needed > capacity && !flush()) return false;
    if (needed > capacity) {
      if (!write_long(line)) return false;
      continue;
    }
    *used += EncodeLineInto(line, encoding, buffer + *used);
  }
  return true;
}

}  // namespace

TextEncoding DetectTextEncoding(std::string_view head, size_t* mark_size) {
  auto starts = [&](std::string_view mark) {
    return head.substr(0, mark.size()) == mark;
  };
  if (starts("\xEF\xBB\xBF")) {
    *mark_size = 3;
    return TextEncoding::kUtf8;
  }
  if (starts("\xFF\xFE")) {
    *mark_size = 2;
    return TextEncoding::kUtf16LE;
  }
  if (starts("\xFE\xFF")) {
    *mark_size = 2;
    return TextEncoding::kUtf16BE;
  }
  *mark_size = 0;
  return TextEncoding::kAnsi;
}

void DecodeTextFile(std::string_view bytes, LineList* lines) {
  lines->Clear();
  Decoder decoder(bytes.size(), lines);
  size_t mark = decoder.DetectEncoding(bytes);
  decoder.Feed(bytes.substr(mark), true);
  decoder.Finish();
}

std::string EncodeTextFile(const LineList& lines) {
  std::string out;
  AppendMark(lines.encoding(), &out);
  std::unique_ptr<char[]> buffer(new char[kWriteSize]);
  size_t used = 0;
  auto flush = [&] {
    out.append(buffer.get(), used);
    used = 0;
    return true;
  };
  auto write_long = [&](TextView line) {
    std::string encoded(4 * line.size() + 16, '\0');
    encoded.resize(EncodeLineInto(line, lines.encoding(), encoded.data()));
    out += encoded;
    return true;
  };
  EncodeLines(lines, 0, lines.Count(), lines.encoding(), buffer.get(), kWriteSize, &used,
              flush, write_long);
  flush();
  if (lines.odd_trailing_byte() >= 0) out += static_cast<char>(lines.odd_trailing_byte());
  return out;
}

namespace {

bool LoadTextFileOrThrow(const Text& path, LineList* lines, std::string* error) {
  lines->Clear();
  FileReader reader;
  if (!reader.Open(path, error)) return false;
  Decoder decoder(reader.Size(), lines);
  std::unique_ptr<char[]> chunk(new char[kReadSize]);
  bool first = true;
  for (;;) {
    // Fill the whole chunk where the file allows, so the mark is seen whole.
    const int64_t got = reader.ReadFully(chunk.get(), kReadSize, error);
    if (got < 0) {
      lines->Clear();
      return false;
    }
    const size_t filled = static_cast<size_t>(got);
    bool at_end = filled < kReadSize;
    std::string_view bytes(chunk.get(), filled);
    if (first) {
      bytes.remove_prefix(decoder.DetectEncoding(bytes));
      first = false;
    }
    decoder.Feed(bytes, at_end);
    if (at_end) break;
  }
  decoder.Finish();
  return true;
}

bool SaveTextFileOrThrow(const Text& path, const LineList& lines, std::string* error,
                         Durability durability) {
  TextFileWriter writer(lines.encoding());
  return writer.Open(path, durability, error) &&
         writer.WriteLines(lines, 0, lines.Count(), error) &&
         writer.Commit(lines.odd_trailing_byte(), error);
}

}  // namespace

bool LoadTextFile(const Text& path, LineList* lines, std::string* error) {
  try {
    return LoadTextFileOrThrow(path, lines, error);
  } catch (const std::bad_alloc&) {
    lines->Clear();
    *error = CannotReadText(path, kOutOfMemory);
    return false;
  }
}

bool SaveTextFile(const Text& path, const LineList& lines, std::string* error,
                  Durability durability) {
  try {
    return SaveTextFileOrThrow(path, lines, error, durability);
  } catch (const std::bad_alloc&) {
    *error = CannotWriteText(path, kOutOfMemory);
    return false;
  }
}

TextFileWriter::TextFileWriter(TextEncoding encoding)
    : file_(new ReplacingFileWriter),
      encoding_(encoding),
      buffer_(new char[kWriteSize]) {}

TextFileWriter::~TextFileWriter() = default;

bool TextFileWriter::Open(const Text& path, Durability durability, std::string* error) {
  if (!file_->Open(path, durability, error)) return false;
  std::string mark;
  AppendMark(encoding_, &mark);
  std::memcpy(buffer_.get(), mark.data(), mark.size());
  used_ = mark.size();
  return true;
}

bool TextFileWriter::WriteLine(TextView line, std::string* error) {
  // ANSI code pages and UTF-8 write a line of ASCII as it is.
  if ((encoding_ == TextEncoding::kAnsi || encoding_ == TextEncoding::kUtf8) &&
      line.size() + 18 <= kWriteSize) {
    if (used_ + line.size() + 18 > kWriteSize && !Flush(error)) return false;
    char* out = buffer_.get() + used_;
    if (NarrowAsciiLine(line.data(), line.size(), line.size(), out)) {
      std::memcpy(out + line.size(), "\r\n", 2);
      used_ += line.size() + 2;
      return true;
    }
  }
  // A long line goes in slices, so that the buffer never grows; a slice
  // never ends between the two halves of a surrogate pair.
  constexpr size_t kSlice = kWriteSize / 8;
  for (;;) {
    size_t units = std::min(line.size(), kSlice);
    if (units < line.size() && line[units - 1] >= 0xD800 && line[units - 1] < 0xDC00) {
      --units;
    }
    // Four bytes a unit at most, and room for the line end.
    if (used_ + 4 * units + 16 > kWriteSize && !Flush(error)) return false;
    used_ += EncodeInto(line.substr(0, units), encoding_, buffer_.get() + used_);
    line.remove_prefix(units);
    if (line.empty()) break;
  }
  used_ += EncodeLineInto(TextView(), encoding_, buffer_.get() + used_);
  return true;
}

bool TextFileWriter::WriteLines(const LineList& lines, size_t begin, size_t end,
                                std::string* error) {
  return EncodeLines(
      lines, begin, end, encoding_, buffer_.get(), kWriteSize, &used_,
      [&] { return Flush(error); },
      [&](TextView line) { return WriteLine(line, error); });
}

bool TextFileWriter::WriteEncoded(std::string_view bytes, std::string* error) {
  if (used_ + bytes.size() > kWriteSize && !Flush(error)) return false;
  if (bytes.size() >= kWriteSize) return file_->Write(bytes.data(), bytes.size(), error);
  if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
  return true;
}

bool TextFileWriter::Commit(int odd_trailing_byte, std::string* error) {
  if (odd_trailing_byte >= 0) {
    if (used_ + 1 > kWriteSize && !Flush(error)) return false;
    buffer_[used_++] = static_cast<char>(odd_trailing_byte);
  }
  return Flush(error) && file_->Commit(error);
}

bool TextFileWriter::Flush(std::string* error) {
  if (used_ == 0) return true;
  const size_t size = used_;
  used_ = 0;
  return file_->Write(buffer_.get(), size, error);
}
