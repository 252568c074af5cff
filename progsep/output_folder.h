// Where Progsep puts the program files of an input.
#ifndef ORVO_PROGSEP_OUTPUT_FOLDER_H_
#define ORVO_PROGSEP_OUTPUT_FOLDER_H_

#include "common/paths.h"
#include "common/text.h"

/// The "machinedir" setting's default: "c:\temp" on Windows, "/tmp"
/// elsewhere, where "c:\temp" would name nothing.
Text DefaultMachineDir(PathStyle style = kNativePathStyle);

/// The folder for the program files of |input_path|: |machine_dir| joined
/// with the input's file name without its extension.
Text OutputFolderPath(TextView machine_dir, TextView input_path,
                      PathStyle style = kNativePathStyle);

#endif  // ORVO_PROGSEP_OUTPUT_FOLDER_H_
