// Slidemod: folds the "M80" lines of an NC program into the "M104" lines
// above them, in place or into a ".tap" file beside the input.
#include <cstdint>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/line_list.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/program_main.h"
#include "common/settings_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "slidemod/m_code_rewrite.h"

namespace {

/// The NC program file, line 0 first; rewritten in place and saved whole.
LineList Lines;
/// The "test" setting: 1 writes the result to the ".tap" path.
int32_t TestMode = 0;

}  // namespace

int ProgramMain(const std::vector<Text>& args) {
  // Without an existing input there is nothing to do, and nothing is said.
  if (args.empty() || args[0].empty() || !FileExists(args[0])) return 0;
  const Text& input = args[0];

  std::string error;
  if (!LoadTextFile(input, &Lines, &error)) ExitWithRuntimeError(error);

  const SettingsFile settings = SettingsFile::ForExecutable();
  if (!settings.CanBeRead(&error)) ExitWithRuntimeError(error);
  TestMode = settings.ReadInteger(u"common", u"test", 0);

  RewriteMCodes(&Lines);

  const Text output = TestMode == 1 ? ChangeExtension(input, u".tap") : input;
  if (!SaveTextFile(output, Lines, &error, Durability::kFlush)) {
    ExitWithRuntimeError(error);
  }
  return 0;
}
