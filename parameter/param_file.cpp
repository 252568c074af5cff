#include "parameter/param_file.h"

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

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

// One record per line of ParamLines; the last one becomes the CurrentEntry,
// as it would if each became it in turn, but only once all are made: should
// that fail, CurrentEntry keeps the record it had. Each record views its
// line, whose text the list keeps until the line is changed.
void AddLoadedEntries() {
  const size_t count = ParamLines->Count();
  if (count == 0) return;
  ParamEntries->reserve(count);
  AIndexEntry* entries = NewEntries(count);
  for (size_t i = 0; i < count; ++i) {
    ParseParamLine(ParamLines->Get(i), &entries[i]);
    ParamEntries->push_back(&entries[i]);
  }
  CurrentEntry = ParamEntries->back();
}

}  // namespace

bool ReadParamFile(const Text& path) {
  // The records of the last load go, all but CurrentEntry's, before their
  // lines do.
  ReleaseEntries();
  ParamLines->Clear();
  std::string error;
  bool read = false;
  try {
    read = LoadTextFile(path, ParamLines, &error);
    if (read) AddLoadedEntries();
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    read = false;
  } catch (const std::length_error& e) {
    error = e.what();
    read = false;
  }
  if (!read) {
    std::vector<AIndexEntry*>().swap(*ParamEntries);
    ParamLines->Clear();
    ShowFileError(path, " could not be read: ", error);
    return false;
  }
  if (ParamLines->Count() < 1) {
    ShowMessage(u"File does not Contains Valid Lines!");
  }
  return true;
}

bool WriteParamFile(const Text& path) {
  std::string error;
  if (SaveTextFile(path, *ParamLines, &error)) return true;
  ShowFileError(path, " could not be written: ", error);
  return false;
}
