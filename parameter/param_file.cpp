#include "parameter/param_file.h"

#include <new>
#include <string>

#include "common/message_box.h"
#include "common/text_file.h"
#include "parameter/param_line.h"
#include "parameter/param_state.h"

namespace {

void ShowFileError(const Text& path, const char* what, const std::string& reason) {
  Text message = u"File " + path + AsciiToText(what);
  message += Utf8ToText(reason);
  ShowMessage(message);
}

}  // namespace

bool ReadParamFile(const Text& path) {
  // Only the pointers go; the records stay allocated for CurrentEntry.
  ParamEntries->clear();
  ParamLines->Clear();
  std::string error;
  bool read = false;
  try {
    read = LoadTextFile(path, ParamLines, &error);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  }
  if (!read) {
    ParamLines->Clear();
    ShowFileError(path, " could not be read: ", error);
    return false;
  }
  if (ParamLines->Count() < 1) {
    ShowMessage(u"File does not Contains Valid Lines!");
  }
  ParamEntries->reserve(ParamLines->Count());
  for (TextView line : ParamLines->Lines()) {
    AIndexEntry* entry = NewEntry();
    CurrentEntry = entry;
    ParseParamLine(line, entry);
    ParamEntries->push_back(entry);
  }
  return true;
}

bool WriteParamFile(const Text& path) {
  std::string error;
  if (SaveTextFile(path, *ParamLines, &error)) return true;
  ShowFileError(path, " could not be written: ", error);
  return false;
}
