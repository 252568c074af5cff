// Path text rules that differ by platform, as pure functions of a style so
// that both platforms' rules are tested on every host.
#ifndef ORVO_COMMON_PATHS_H_
#define ORVO_COMMON_PATHS_H_

#include "common/text.h"

enum class PathStyle { kWindows, kPosix };

#ifdef _WIN32
constexpr PathStyle kNativePathStyle = PathStyle::kWindows;
#else
constexpr PathStyle kNativePathStyle = PathStyle::kPosix;
#endif

/// The separator that joins folder and name: "\" on Windows, "/" elsewhere.
char16_t PathSeparator(PathStyle style = kNativePathStyle);

/// Whether |c| ends a folder part: "\", "/" and ":" on Windows, "/" elsewhere.
bool IsPathDelimiter(char16_t c, PathStyle style = kNativePathStyle);

/// Whether |c| separates folders: "\" and "/" on Windows, "/" elsewhere.
bool IsPathSeparator(char16_t c, PathStyle style = kNativePathStyle);

/// The file name of |path|: the text after its last delimiter.
Text FileNameOf(TextView path, PathStyle style = kNativePathStyle);

/// The folder part of |path|: the text up to and including its last
/// delimiter, so that it and FileNameOf make up |path|; empty when |path|
/// has no delimiter.
Text FolderPartOf(TextView path, PathStyle style = kNativePathStyle);

/// The folder that holds |path|, without the separator that ends it; empty
/// where there is none to make: a bare name, or a folder at the top (on
/// Windows a drive's root, "\" or "C:\"). On Linux "/" holds "/a".
Text ParentFolderOf(TextView path, PathStyle style = kNativePathStyle);

/// |path| with the file name's text from its last "." on replaced by
/// |extension| (which brings its own "."), or |extension| appended when the
/// file name has no ".". An empty |extension| removes the extension.
Text ChangeExtension(TextView path, TextView extension,
                     PathStyle style = kNativePathStyle);

/// |folder| and |name| joined by the separator, which is not doubled when
/// |folder| already ends with it. An empty folder gives the separator alone
/// before the name.
Text JoinPath(TextView folder, TextView name, PathStyle style = kNativePathStyle);

#endif  // ORVO_COMMON_PATHS_H_
