#include "common/program_main.h"

int ProgramMain(const std::vector<Text>&) { return 0; }
