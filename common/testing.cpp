/*
 * Platform-neutral test helpers built on the per-platform primitives. They give paths of folder
 * children and of built files beside the test binary, line-end and UTF-16 conversions for expected
 * output, and random input built from chosen tokens. RunInHost writes a script to a temporary
 * file, runs a built host program on it, and normalises the line ends of what the host prints.
 */
#include "common/testing.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "common/paths.h"

std::string ScopedTempDir::Child(const std::string& name) const {
  return path_ + Sep() + name;
}

std::string WithoutCR(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly followed by LF is dropped; a lone CR, or one at the very end, stays. For
    // example, "a\r\nb\r" gives "a\nb\r".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

Text T(const std::string& utf8) { return Utf8ToText(utf8); }

std::string RandomGarbage(std::mt19937* random, size_t size,
                          const std::vector<std::string>& tokens) {
  const int token_count = static_cast<int>(tokens.size());
  // Values 0..token_count-1 pick a token, token_count gives a NUL, and the five values above it
  // give a random byte. With 3 tokens, that is 3/9 tokens, 1/9 NUL and 5/9 random bytes.
  std::uniform_int_distribution<int> pick(0, token_count + 5);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  // A whole token may push the length past |size|, hence "at least |size| bytes".
  while (bytes.size() < size) {
    const int choice = pick(*random);
    if (choice < token_count) {
      bytes += tokens[static_cast<size_t>(choice)];
    } else if (choice == token_count) {
      bytes += '\0';
    } else {
      bytes += static_cast<char>(byte(*random));
    }
  }
  return bytes;
}

namespace {

// Every built file lands beside the test binaries.
std::string BuildFolder() { return TextToUtf8(FolderPartOf(ExecutablePath())); }

}  // namespace

std::string BuiltProgram(const std::string& name) {
#ifdef _WIN32
  return BuildFolder() + name + ".exe";
#else
  return BuildFolder() + name;
#endif
}

std::string BuiltLibrary(const std::string& name) {
#ifdef _WIN32
  return BuildFolder() + name + ".dll";
#else
  return BuildFolder() + name + ".so";
#endif
}

std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string Utf16WithMark(TextView text, bool big_endian) {
  // The mark and every unit are written in the chosen order: big-endian u"A" gives FE FF 00 41,
  // little-endian FF FE 41 00.
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

ProcessResult RunInHost(const std::string& host, const std::string& library,
                        const std::string& script) {
  ScopedTempDir dir;
  const std::string path = dir.Child("script.txt");
  WriteBytes(path, script);
  // The host gets two arguments: the library's path and the script's path.
  ProcessResult result = RunProcess(BuiltProgram(host), {BuiltLibrary(library), path});
  // CR LF is turned into LF, so expected output can be written the same way on every platform.
  result.out = WithoutCR(result.out);
  result.err = WithoutCR(result.err);
  return result;
}
