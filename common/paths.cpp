/*
 * Path-text functions for both styles. FileNameStart, which walks back to the last delimiter (":"
 * counts on Windows), splits a path into file name, folder part and extension. ParentFolderOf
 * looks only at separators.
 */
#include "common/paths.h"

char16_t PathSeparator(PathStyle style) {
  return style == PathStyle::kWindows ? u'\\' : u'/';
}

bool IsPathDelimiter(char16_t c, PathStyle style) {
  if (style == PathStyle::kWindows) return c == u'\\' || c == u'/' || c == u':';
  return c == u'/';
}

bool IsPathSeparator(char16_t c, PathStyle style) {
  if (style == PathStyle::kWindows) return c == u'\\' || c == u'/';
  return c == u'/';
}

namespace {

// Returns the index just after the last delimiter, or 0 when there is none. For "C:PART" on
// Windows it is 2.
size_t FileNameStart(TextView path, PathStyle style) {
  size_t start = path.size();
  while (start > 0 && !IsPathDelimiter(path[start - 1], style)) --start;
  return start;
}

}  // namespace

Text FileNameOf(TextView path, PathStyle style) {
  return Text(path.substr(FileNameStart(path, style)));
}

Text FolderPartOf(TextView path, PathStyle style) {
  return Text(path.substr(0, FileNameStart(path, style)));
}

Text ParentFolderOf(TextView path, PathStyle style) {
  size_t end = path.size();
  while (end > 0 && !IsPathSeparator(path[end - 1], style)) --end;
  if (end == 0) return Text();
  // Drops the separator itself. If the only separator is the first character, the parent is empty,
  // which means "/" on Linux and no parent on Windows.
  TextView parent = path.substr(0, end - 1);
  if (style == PathStyle::kPosix) return parent.empty() ? Text(u"/") : Text(parent);
  // A bare drive such as "C:" left by "C:\PART" is a root, so no parent is made.
  if (parent.size() == 2 && parent[1] == u':') return Text();
  return Text(parent);
}

Text ChangeExtension(TextView path, TextView extension, PathStyle style) {
  size_t name_start = FileNameStart(path, style);
  size_t dot = path.rfind(u'.');
  // A dot before the name's start, as in "jobs.v2\PART", belongs to a folder and is ignored.
  size_t stem_end = (dot != TextView::npos && dot >= name_start) ? dot : path.size();
  Text result(path.substr(0, stem_end));
  result += extension;
  return result;
}

Text JoinPath(TextView folder, TextView name, PathStyle style) {
  Text result(folder);
  char16_t separator = PathSeparator(style);
  // The separator is added to an empty folder too, which puts the name at the root.
  if (result.empty() || result.back() != separator) result += separator;
  result += name;
  return result;
}
