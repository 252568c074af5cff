#include "common/program_main.h"

// Built with -municode, so that paths with any characters arrive whole.
int wmain(int argc, wchar_t** argv) {
  std::vector<Text> args;
  for (int i = 1; i < argc; ++i) {
    args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  }
  return RunProgramMain(args);
}
