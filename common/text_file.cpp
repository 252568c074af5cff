#include "common/text_file.h"

#include <cstring>
#include <memory>

#include "common/ansi.h"
#include "common/files.h"

namespace {

constexpr size_t kChunkSize = 1 << 20;

// Turns the bytes of a file, given in pieces, into UTF-16 in one block that
// grows only if the file turns out larger than announced.
class Decoder {
 public:
  explicit Decoder(uint64_t expected_bytes) { Reserve(expected_bytes + 8); }

  // Looks at the first bytes of the file; returns the length of its mark.
  size_t DetectEncoding(std::string_view head) {
    auto starts = [&](const char* mark, size_t n) {
      return head.size() >= n && std::memcmp(head.data(), mark, n) == 0;
    };
    if (starts("\xEF\xBB\xBF", 3)) { encoding_ = TextEncoding::kUtf8; return 3; }
    if (starts("\xFF\xFE", 2)) { encoding_ = TextEncoding::kUtf16LE; return 2; }
    if (starts("\xFE\xFF", 2)) { encoding_ = TextEncoding::kUtf16BE; return 2; }
    encoding_ = TextEncoding::kAnsi;
    return 0;
  }

  // Decodes |bytes|; a character cut by the end is kept for the next piece.
  void Feed(std::string_view bytes, bool at_end) {
    if (!carry_.empty()) {
      carry_.append(bytes.data(), bytes.size());
      std::string joined;
      joined.swap(carry_);
      Decode(joined, at_end);
      return;
    }
    Decode(bytes, at_end);
  }

  void Finish(LineList* lines) {
    lines->set_encoding(encoding_);
    if (!carry_.empty()) {
      // Only a UTF-16 file of odd length leaves a byte over.
      lines->set_odd_trailing_byte(static_cast<unsigned char>(carry_[0]));
    }
    lines->AdoptAndSplit(std::move(block_), size_);
    size_ = capacity_ = 0;
  }

 private:
  void Reserve(uint64_t units) {
    if (units <= capacity_) return;
    std::unique_ptr<char16_t[]> bigger(new char16_t[units]);
    if (size_ > 0) std::memcpy(bigger.get(), block_.get(), size_ * sizeof(char16_t));
    block_ = std::move(bigger);
    capacity_ = units;
  }

  void Decode(std::string_view bytes, bool at_end) {
    // No encoding yields more code units than bytes.
    if (size_ + bytes.size() > capacity_) Reserve((size_ + bytes.size()) * 3 / 2 + 8);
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

  TextEncoding encoding_ = TextEncoding::kAnsi;
  std::unique_ptr<char16_t[]> block_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  std::string carry_;
};

void AppendMark(TextEncoding encoding, std::string* out) {
  switch (encoding) {
    case TextEncoding::kAnsi: break;
    case TextEncoding::kUtf8: out->append("\xEF\xBB\xBF"); break;
    case TextEncoding::kUtf16LE: out->append("\xFF\xFE"); break;
    case TextEncoding::kUtf16BE: out->append("\xFE\xFF"); break;
  }
}

void AppendEncoded(TextView text, TextEncoding encoding, std::string* out) {
  switch (encoding) {
    case TextEncoding::kAnsi: AppendAnsi(text, out); return;
    case TextEncoding::kUtf8: AppendUtf8(text, out); return;
    case TextEncoding::kUtf16LE:
    case TextEncoding::kUtf16BE: {
      bool big_endian = encoding == TextEncoding::kUtf16BE;
      size_t start = out->size();
      out->resize(start + 2 * text.size());
      char* p = &(*out)[start];
      for (char16_t c : text) {
        *p++ = static_cast<char>(big_endian ? c >> 8 : c & 0xFF);
        *p++ = static_cast<char>(big_endian ? c & 0xFF : c >> 8);
      }
      return;
    }
  }
}

// Encodes |lines| piece by piece, handing each full piece to |flush|.
template <typename Flush>
bool EncodeInPieces(const LineList& lines, Flush flush) {
  static const char16_t kLineEnd[] = u"\r\n";
  std::string piece;
  piece.reserve(kChunkSize + 4096);
  AppendMark(lines.encoding(), &piece);
  for (TextView line : lines.Lines()) {
    AppendEncoded(line, lines.encoding(), &piece);
    AppendEncoded(TextView(kLineEnd, 2), lines.encoding(), &piece);
    if (piece.size() >= kChunkSize) {
      if (!flush(piece)) return false;
      piece.clear();
    }
  }
  if (lines.odd_trailing_byte() >= 0) {
    piece.push_back(static_cast<char>(lines.odd_trailing_byte()));
  }
  return piece.empty() || flush(piece);
}

}  // namespace

void DecodeTextFile(std::string_view bytes, LineList* lines) {
  lines->Clear();
  Decoder decoder(bytes.size());
  size_t mark = decoder.DetectEncoding(bytes);
  decoder.Feed(bytes.substr(mark), true);
  decoder.Finish(lines);
}

std::string EncodeTextFile(const LineList& lines) {
  std::string out;
  EncodeInPieces(lines, [&](const std::string& piece) {
    out += piece;
    return true;
  });
  return out;
}

bool LoadTextFile(const Text& path, LineList* lines, std::string* error) {
  lines->Clear();
  FileReader reader;
  if (!reader.Open(path, error)) return false;
  Decoder decoder(reader.Size());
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
  decoder.Finish(lines);
  return true;
}

bool SaveTextFile(const Text& path, const LineList& lines, std::string* error) {
  ReplacingFileWriter writer;
  if (!writer.Open(path, error)) return false;
  bool written = EncodeInPieces(lines, [&](const std::string& piece) {
    return writer.Write(piece.data(), piece.size(), error);
  });
  return written && writer.Commit(error);
}
