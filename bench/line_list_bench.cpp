// Loads a text file into a line list and saves it again: the part of every
// filter that only the file's size decides. line_list_bench IN OUT
#include <cstdio>

#include "common/program_main.h"
#include "common/text_file.h"

int ProgramMain(const std::vector<Text>& args) {
  if (args.size() < 2) {
    std::fputs("usage: line_list_bench IN OUT\n", stderr);
    return 2;
  }
  LineList lines;
  std::string error;
  if (!LoadTextFile(args[0], &lines, &error) || !SaveTextFile(args[1], lines, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
