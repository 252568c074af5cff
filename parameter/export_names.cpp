/*
 * Finds the exported names of a 64-bit library file held in memory. A Reader gives little-endian
 * numbers and NUL-ended names at file offsets, and once any read falls outside the file it records
 * a failure that stays set. ReadElf goes through the section headers to each dynamic symbol table
 * and keeps the defined global or weak symbols whose visibility field is 0 or 3. ReadPe follows
 * the export directory to its table of name addresses. ReadExportNames picks one of the two by the
 * file's first bytes, turns a recorded failure into an error text and sorts the names.
 */
#include "parameter/export_names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Reads little-endian numbers at offsets of the file, remembering whether
// any read fell outside it.
class Reader {
 public:
  // Holds a reference, not a copy, so the Reader must not outlive |bytes|.
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}

  // Reads |size| bytes at |offset| with the last byte highest, so the bytes 34 12 give 0x1234.
  // Offset is checked against the size before the subtraction, so a huge offset cannot wrap
  // around. A miss returns 0 and clears ok_ for good, so callers can read on and check once at the
  // end.
  uint64_t At(uint64_t offset, int size) {
    if (offset > bytes_.size() || bytes_.size() - offset < uint64_t(size)) {
      ok_ = false;
      return 0;
    }
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
      value = (value << 8) | static_cast<unsigned char>(bytes_[offset + i]);
    }
    return value;
  }

  // The copy stops at the first NUL; c_str supplies one at the string's end when none follows in
  // the file.
  std::string Name(uint64_t offset) {
    if (offset >= bytes_.size()) {
      ok_ = false;
      return std::string();
    }
    return std::string(bytes_.c_str() + offset);
  }

  bool ok() const { return ok_; }

 private:
  const std::string& bytes_;
  bool ok_ = true;
};

bool ReadElf(Reader& file, std::vector<std::string>* names) {
  // A cut-short header makes these reads 0, so the loop does not run and the cleared ok_ is
  // returned.
  uint64_t sections = file.At(0x28, 8);
  uint64_t entry_size = file.At(0x3A, 2);
  uint64_t count = file.At(0x3C, 2);
  for (uint64_t i = 0; i < count && file.ok(); ++i) {
    uint64_t header = sections + i * entry_size;
    if (file.At(header + 4, 4) != 11) continue;  // SHT_DYNSYM
    uint64_t symbols = file.At(header + 0x18, 8);
    uint64_t size = file.At(header + 0x20, 8);
    // The string table of the symbols is another section header, found by the index this header
    // stores.
    uint64_t strings_header = sections + file.At(header + 0x28, 4) * entry_size;
    uint64_t strings = file.At(strings_header + 0x18, 8);
    // Entries are 24 bytes each: a table of 72 bytes holds three, and a partial entry at the end
    // is not read.
    for (uint64_t symbol = symbols; symbol + 24 <= symbols + size; symbol += 24) {
      uint64_t binding = file.At(symbol + 4, 1) >> 4;
      uint64_t visibility = file.At(symbol + 5, 1) & 3;
      bool defined = file.At(symbol + 6, 2) != 0;
      bool global = binding == 1 || binding == 2;  // GLOBAL or WEAK
      bool visible = visibility == 0 || visibility == 3;
      if (defined && global && visible) {
        // The name offset counts from the start of the string table.
        names->push_back(file.Name(strings + file.At(symbol, 4)));
      }
    }
  }
  return file.ok();
}

bool ReadPe(Reader& file, std::vector<std::string>* names) {
  uint64_t pe = file.At(0x3C, 4);
  if (file.At(pe, 4) != 0x4550) return false;  // "PE\0\0"
  uint64_t section_count = file.At(pe + 6, 2);
  uint64_t optional = pe + 24;
  if (file.At(optional, 2) != 0x20B) return false;  // PE32+
  uint64_t section_table = optional + file.At(pe + 20, 2);
  uint64_t exports_rva = file.At(optional + 112, 4);
  if (exports_rva == 0) return file.ok();

  // Maps an image-relative address to a file offset through the section whose range holds it. An
  // address that no section holds yields UINT64_MAX, so any read there fails and clears ok.
  auto offset_of = [&](uint64_t rva) -> uint64_t {
    for (uint64_t i = 0; i < section_count; ++i) {
      uint64_t section = section_table + i * 40;
      uint64_t start = file.At(section + 12, 4);
      uint64_t size = file.At(section + 16, 4);
      if (rva >= start && rva < start + size) {
        return rva - start + file.At(section + 20, 4);
      }
    }
    return UINT64_MAX;
  };

  uint64_t directory = offset_of(exports_rva);
  uint64_t count = file.At(directory + 24, 4);
  uint64_t table = offset_of(file.At(directory + 32, 4));
  for (uint64_t i = 0; i < count && file.ok(); ++i) {
    names->push_back(file.Name(offset_of(file.At(table + 4 * i, 4))));
  }
  return file.ok();
}

}  // namespace

bool ReadExportNames(const std::string& bytes, std::vector<std::string>* names,
                     std::string* error) {
  names->clear();
  Reader file(bytes);
  bool read = false;
  // The magic is split into two literals so the hex escape ends before the letters. Byte 4 must be
  // 2 for the file to count as 64-bit ELF.
  if (bytes.compare(0, 4,
                    "\x7F"
                    "ELF") == 0 &&
      file.At(4, 1) == 2) {
    read = ReadElf(file, names);
  } else if (bytes.compare(0, 2, "MZ") == 0) {
    read = ReadPe(file, names);
  } else {
    *error = "neither a 64-bit ELF nor a PE file";
    return false;
  }
  if (!read) {
    *error = "cut short or not a 64-bit library";
    return false;
  }
  // Sorting makes the result independent of the order of the tables in the file.
  std::sort(names->begin(), names->end());
  return true;
}
