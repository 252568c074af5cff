#include "common/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "common/ansi.h"
#include "common/files.h"

namespace {

constexpr size_t kChunkSize = 1 << 20;

// Whether any of the four UTF-16 units in |word| is below 0x0E, the range
// that holds CR and LF. A cheap test four units at a time that may say yes
// wrongly but never no wrongly, so the caller looks closer only then.
inline bool MayHoldLineEnd(uint64_t word) {
  constexpr uint64_t kOnes = 0x0001000100010001ull;
  constexpr uint64_t kHigh = 0x8000800080008000ull;
  return ((word - kOnes * 0x0E) & ~word & kHigh) != 0;
}

// Turns the bytes of a file, given in pieces, into lines of a LineList:
// each piece is decoded into one large block and split at once, while it is
// still in the cache. Lines are views into the block.
class Decoder {
 public:
  Decoder(uint64_t expected_bytes, LineList* lines) : lines_(lines) {
    expected_ = expected_bytes;
  }

  // Looks at the first bytes of the file; returns the length of its mark.
  size_t DetectEncoding(std::string_view head) {
    auto starts = [&](const char* mark, size_t n) {
      return head.size() >= n && std::memcmp(head.data(), mark, n) == 0;
    };
    if (starts("\xEF\xBB\xBF", 3)) {
      encoding_ = TextEncoding::kUtf8;
      return 3;
    }
    if (starts("\xFF\xFE", 2)) {
      encoding_ = TextEncoding::kUtf16LE;
      return 2;
    }
    if (starts("\xFE\xFF", 2)) {
      encoding_ = TextEncoding::kUtf16BE;
      return 2;
    }
    encoding_ = TextEncoding::kAnsi;
    return 0;
  }

  // Decodes and splits |bytes|; a character cut by the end is kept for the
  // next piece.
  void Feed(std::string_view bytes, bool at_end) {
    if (!carry_.empty()) {
      carry_.append(bytes.data(), bytes.size());
      std::string joined;
      joined.swap(carry_);
      Decode(joined, at_end);
    } else {
      Decode(bytes, at_end);
    }
    size_t lines_before = lines_->Count();
    Split();
    if (!reserved_) ReserveFromFirstPiece(lines_->Count() - lines_before, bytes.size());
  }

  void Finish() {
    lines_->set_encoding(encoding_);
    if (!carry_.empty()) {
      // Only a UTF-16 file of odd length leaves a byte over.
      lines_->set_odd_trailing_byte(static_cast<unsigned char>(carry_[0]));
    }
    // Text after the last line end is a line of its own; a line end at the
    // very end opens no further line.
    if (line_start_ < size_) {
      lines_->AppendStored(TextView(block_.get() + line_start_, size_ - line_start_));
    }
    if (block_) lines_->AdoptBlock(std::move(block_));
  }

 private:
  // Makes room for |units| more code units. When the file has grown past
  // its announced size, the line being read moves to a new block, so that
  // no line already made ever moves.
  void MakeRoom(size_t units) {
    if (size_ + units <= capacity_) return;
    size_t partial = size_ - line_start_;
    size_t capacity = std::max<uint64_t>(expected_, units + partial) + 4096;
    std::unique_ptr<char16_t[]> next(new char16_t[capacity]);
    if (partial > 0) {
      std::memcpy(next.get(), block_.get() + line_start_, partial * sizeof(char16_t));
    }
    if (block_) lines_->AdoptBlock(std::move(block_));
    block_ = std::move(next);
    capacity_ = capacity;
    size_ = partial;
    scanned_ = partial;
    line_start_ = 0;
  }

  void Decode(std::string_view bytes, bool at_end) {
    // No encoding yields more code units than bytes.
    MakeRoom(bytes.size());
    char16_t* out = block_.get() + size_;
    size_t used = bytes.size();
    switch (encoding_) {
      case TextEncoding::kAnsi:
        size_ += DecodeAnsiInto(bytes, out, at_end, &used);
        break;
      case TextEncoding::kUtf8:
        size_ += DecodeUtf8Into(bytes, out, at_end, &used);
        break;
      case TextEncoding::kUtf16LE:
      case TextEncoding::kUtf16BE: {
        bool big_endian = encoding_ == TextEncoding::kUtf16BE;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
        size_t units = bytes.size() / 2;
        for (size_t i = 0; i < units; ++i) {
          unsigned first = p[2 * i], second = p[2 * i + 1];
          out[i] = static_cast<char16_t>(big_endian ? (first << 8) | second
                                                    : (second << 8) | first);
        }
        size_ += units;
        used = units * 2;
        break;
      }
    }
    carry_.assign(bytes.data() + used, bytes.size() - used);
  }

  // Sizes the line vector once for the whole file from the line length of
  // the first piece, so that it does not regrow by doubling on a large file.
  void ReserveFromFirstPiece(size_t lines, size_t bytes) {
    reserved_ = true;
    if (bytes == 0 || expected_ <= bytes) return;
    double per_byte = static_cast<double>(lines + 1) / static_cast<double>(bytes);
    lines_->Reserve(
        static_cast<size_t>(per_byte * static_cast<double>(expected_) * 1.05) + 16);
  }

  // Ends a line at every CR, LF and CR LF among the units decoded since the
  // last call. A CR that ends one piece may pair with an LF that starts the
  // next.
  void Split() {
    const char16_t* text = block_.get();
    size_t i = scanned_;
    if (after_cr_ && i < size_) {
      if (text[i] == u'\n') line_start_ = ++i;
      after_cr_ = false;
    }
    while (i < size_) {
      if (i + 4 <= size_) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if (!MayHoldLineEnd(word)) {
          i += 4;
          continue;
        }
      }
      char16_t c = text[i];
      if (c != u'\n' && c != u'\r') {
        ++i;
        continue;
      }
      lines_->AppendStored(TextView(text + line_start_, i - line_start_));
      ++i;
      if (c == u'\r') {
        if (i == size_)
          after_cr_ = true;
        else if (text[i] == u'\n')
          ++i;
      }
      line_start_ = i;
    }
    scanned_ = i;
  }

  LineList* lines_;
  uint64_t expected_ = 0;
  TextEncoding encoding_ = TextEncoding::kAnsi;
  std::unique_ptr<char16_t[]> block_;
  size_t size_ = 0;  // code units decoded into block_
  size_t capacity_ = 0;
  size_t scanned_ = 0;     // code units already split
  size_t line_start_ = 0;  // where the line being read begins
  bool after_cr_ = false;  // the last unit split was a CR
  bool reserved_ = false;  // the line vector has been sized
  std::string carry_;      // bytes of a character cut by a piece's end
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
    case TextEncoding::kUtf16BE: {
      bool big_endian = encoding == TextEncoding::kUtf16BE;
      char* p = out;
      for (char16_t c : text) {
        *p++ = static_cast<char>(big_endian ? c >> 8 : c & 0xFF);
        *p++ = static_cast<char>(big_endian ? c & 0xFF : c >> 8);
      }
      return 2 * text.size();
    }
  }
  return 0;
}

// Encodes |lines| piece by piece into one reused buffer, handing each full
// piece to |flush|.
template <typename Flush>
bool EncodeInPieces(const LineList& lines, Flush flush) {
  static const char16_t kLineEnd[] = u"\r\n";
  const TextEncoding encoding = lines.encoding();
  std::string mark;
  AppendMark(encoding, &mark);
  // A small file gets a small buffer: many small files are saved in a row.
  size_t units = 0;
  for (TextView line : lines.Lines()) {
    units += line.size() + 2;
    if (4 * units >= kChunkSize) break;
  }
  std::string piece(std::min(kChunkSize, 4 * units + mark.size() + 16), '\0');
  size_t used = 0;
  auto room_for = [&](size_t units) {
    size_t needed = 4 * units + 16;
    if (used + needed <= piece.size()) return true;
    if (used > 0 && !flush(std::string_view(piece.data(), used))) return false;
    used = 0;
    if (needed > piece.size()) piece.resize(needed);
    return true;
  };
  std::memcpy(&piece[0], mark.data(), mark.size());
  used = mark.size();
  for (TextView line : lines.Lines()) {
    if (!room_for(line.size() + 2)) return false;
    used += EncodeInto(line, encoding, &piece[used]);
    used += EncodeInto(TextView(kLineEnd, 2), encoding, &piece[used]);
  }
  if (lines.odd_trailing_byte() >= 0) {
    if (!room_for(1)) return false;
    piece[used++] = static_cast<char>(lines.odd_trailing_byte());
  }
  return used == 0 || flush(std::string_view(piece.data(), used));
}

}  // namespace

void DecodeTextFile(std::string_view bytes, LineList* lines) {
  lines->Clear();
  Decoder decoder(bytes.size(), lines);
  size_t mark = decoder.DetectEncoding(bytes);
  decoder.Feed(bytes.substr(mark), true);
  decoder.Finish();
}

std::string EncodeTextFile(const LineList& lines) {
  std::string out;
  EncodeInPieces(lines, [&](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

namespace {

bool LoadTextFileOrThrow(const Text& path, LineList* lines, std::string* error) {
  lines->Clear();
  FileReader reader;
  if (!reader.Open(path, error)) return false;
  Decoder decoder(reader.Size(), lines);
  std::unique_ptr<char[]> chunk(new char[kChunkSize]);
  bool first = true;
  for (;;) {
    // Fill the whole chunk where the file allows, so the mark is seen whole.
    size_t filled = 0;
    while (filled < kChunkSize) {
      int64_t got = reader.Read(chunk.get() + filled, kChunkSize - filled, error);
      if (got < 0) {
        lines->Clear();
        return false;
      }
      if (got == 0) break;
      filled += static_cast<size_t>(got);
    }
    bool at_end = filled < kChunkSize;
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
  ReplacingFileWriter writer;
  if (!writer.Open(path, durability, error)) return false;
  bool written = EncodeInPieces(lines, [&](std::string_view piece) {
    return writer.Write(piece.data(), piece.size(), error);
  });
  return written && writer.Commit(error);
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
      buffer_(new char[kChunkSize]) {}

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
  static const char16_t kLineEnd[] = u"\r\n";
  // A long line goes in slices, so that the buffer never grows; a slice
  // never ends between the two halves of a surrogate pair.
  constexpr size_t kSlice = kChunkSize / 8;
  for (;;) {
    size_t units = std::min(line.size(), kSlice);
    if (units < line.size() && line[units - 1] >= 0xD800 && line[units - 1] < 0xDC00) {
      --units;
    }
    // Four bytes a unit at most, and room for the line end.
    if (used_ + 4 * units + 16 > kChunkSize && !Flush(error)) return false;
    used_ += EncodeInto(line.substr(0, units), encoding_, buffer_.get() + used_);
    line.remove_prefix(units);
    if (line.empty()) break;
  }
  used_ += EncodeInto(TextView(kLineEnd, 2), encoding_, buffer_.get() + used_);
  return true;
}

bool TextFileWriter::Commit(int odd_trailing_byte, std::string* error) {
  if (odd_trailing_byte >= 0) {
    if (used_ + 1 > kChunkSize && !Flush(error)) return false;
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
