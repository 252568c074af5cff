/*
 * Builds the default machine folder for a path style and joins it with the input's file name,
 * minus its extension.
 */
#include "progsep/output_folder.h"

Text DefaultMachineDir(PathStyle style) {
  return style == PathStyle::kWindows ? Text(u"c:\\temp") : Text(u"/tmp");
}

Text OutputFolderPath(TextView machine_dir, TextView input_path, PathStyle style) {
  Text name = ChangeExtension(FileNameOf(input_path, style), u"", style);
  return JoinPath(machine_dir, name, style);
}
