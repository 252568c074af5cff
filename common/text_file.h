// Loading and saving a LineList as a text file: the encoding is taken from a
// byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE), otherwise the ANSI code
// page; lines end at CR, LF or CR LF. A save writes the encoding that was
// read, with its mark, and CR LF after every line, the last included.
#ifndef ORVO_COMMON_TEXT_FILE_H_
#define ORVO_COMMON_TEXT_FILE_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/files.h"
#include "common/line_list.h"
#include "common/text.h"

/// The encoding whose mark starts |head|, the first bytes of a file, and in
/// |*mark_size| the mark's length; ANSI, with no mark, when none does.
TextEncoding DetectTextEncoding(std::string_view head, size_t* mark_size);

/// Replaces the content of |lines| by the file at |path|. On failure returns
/// false with |error| telling the user which file and why; |lines| is then
/// empty. A pipe, a socket or a device is refused without reading it.
bool LoadTextFile(const Text& path, LineList* lines, std::string* error);

/// Writes |lines| whole to |path| through a ReplacingFileWriter: an existing
/// file is replaced only once the new content is complete; on failure it
/// stays as it was and false is returned with |error| telling the user which
/// file and why. |durability| says whether the save waits for the disk.
bool SaveTextFile(const Text& path, const LineList& lines, std::string* error,
                  Durability durability = Durability::kFlush);

/// Writes a text file line by line, each line as SaveTextFile writes it:
/// the encoding's mark first, CR LF after every line, and the target
/// replaced only by Commit, so that a filter can write its result as it
/// goes instead of holding it whole. A writer destroyed uncommitted leaves
/// the target alone.
class TextFileWriter {
 public:
  explicit TextFileWriter(TextEncoding encoding);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  /// Starts the file at |path|, saved with |durability|; on failure fills
  /// |error| telling the user which file and why.
  bool Open(const Text& path, Durability durability, std::string* error);
  /// Writes |line| and CR LF; on failure fills |error|.
  bool WriteLine(TextView line, std::string* error);
  /// Writes the lines [begin, end) of |lines|, each as WriteLine would;
  /// the fast way for runs of loaded lines.
  bool WriteLines(const LineList& lines, size_t begin, size_t end, std::string* error);
  /// Writes |bytes| as they are: whole lines already in the file's
  /// encoding, each with its CR LF.
  bool WriteEncoded(std::string_view bytes, std::string* error);
  /// Writes |odd_trailing_byte| unless it is -1 (see LineList), then
  /// replaces the target; on failure fills |error|.
  bool Commit(int odd_trailing_byte, std::string* error);

 private:
  bool Flush(std::string* error);

  std::unique_ptr<ReplacingFileWriter> file_;
  TextEncoding encoding_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
};

/// The in-memory halves of the two above.
void DecodeTextFile(std::string_view bytes, LineList* lines);
std::string EncodeTextFile(const LineList& lines);

#endif  // ORVO_COMMON_TEXT_FILE_H_
