// The texts Progsep shows the user.
#ifndef ORVO_PROGSEP_MESSAGES_H_
#define ORVO_PROGSEP_MESSAGES_H_

#include "common/text.h"

/// Followed by argument 1 when there is none or it names no file.
inline constexpr TextView kFileNotFound = u"File not Found:";
/// Followed by the path of the output folder that could not be made.
inline constexpr TextView kCannotMakeFolder = u"Konnte Verzeichnis nicht erzeugen:";
/// Followed by the input's path when a program file would replace it.
inline constexpr TextView kInputNotReplaced = u"Eingabedatei nicht \u00fcberschrieben:";
/// Preceded by the number of program files written.
inline constexpr TextView kFilesWritten = u" Dateien erzeugt.";

#endif  // ORVO_PROGSEP_MESSAGES_H_
