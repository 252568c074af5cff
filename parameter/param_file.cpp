#include "parameter/param_file.h"

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/message_box.h"
#include "common/text_file.h"
#include "parameter/param_line.h"
#include "parameter/param_state.h"

namespace {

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
    error = CannotReadText(path, kOutOfMemory);
    read = false;
  } catch (const std::length_error&) {
    // More records than a list can hold: memory, in the user's words.
    error = CannotReadText(path, kOutOfMemory);
    read = false;
  }
  if (!read) {
    std::vector<AIndexEntry*>().swap(*ParamEntries);
    ParamLines->Clear();
    ShowMessage(Utf8ToText(error));
    return false;
  }
  if (ParamLines->Count() < 1) {
    ShowMessage(u"File does not Contains Valid Lines!");
  }
  return true;
}

bool WriteParamFile(const Text& path) {
  std::string error;
  // The file holds the user's own data: it must survive a crash whole.
  if (SaveTextFile(path, *ParamLines, &error, Durability::kFlush)) return true;
  ShowMessage(Utf8ToText(error));
  return false;
}
