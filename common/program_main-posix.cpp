#include <signal.h>

#include "common/program_main.h"

int main(int argc, char** argv) {
  // A file-size limit must end a write with an error the program reports,
  // not kill the process.
  signal(SIGXFSZ, SIG_IGN);
  std::vector<Text> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToText(argv[i]));
  return RunProgramMain(args);
}
