#include "common/files.h"

#include "common/paths.h"

const char kOutOfMemory[] = "Out of memory";
const char kNotAFile[] = "Not a file but a pipe, socket or device";

std::string CannotReadText(const Text& path, const std::string& reason) {
  return "File " + TextToUtf8(path) + " could not be read: " + reason;
}

std::string CannotWriteText(const Text& path, const std::string& reason) {
  return "File " + TextToUtf8(path) + " could not be written: " + reason;
}

bool CreateFolders(const Text& path, std::string* error) {
  Text folder = path;
  while (folder.size() > 1 && IsPathSeparator(folder.back())) folder.pop_back();
  if (folder.empty() || FolderExists(folder)) return true;
  Text parent = ParentFolderOf(folder);
  if (!parent.empty() && parent != folder && !CreateFolders(parent, error)) {
    return false;
  }
  return CreateFolder(folder, error);
}
