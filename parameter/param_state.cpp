#include "parameter/param_state.h"

#include <deque>

LineList* ParamLines = nullptr;
std::vector<AIndexEntry*>* ParamEntries = nullptr;
AIndexEntry* CurrentEntry = nullptr;
Text* NewLinePrefix = nullptr;
Text* ParamFileName = nullptr;
bool FileLoaded = false;
bool MarkerWanted = false;
TOrvoApi* HostApi = nullptr;

namespace {

// Every record the library has made; a deque never moves its elements, so
// the pointers in ParamEntries and CurrentEntry stay valid.
std::deque<AIndexEntry>* entry_store = nullptr;

}  // namespace

void CreateParamState() {
  if (ParamLines != nullptr) return;
  ParamLines = new LineList();
  ParamEntries = new std::vector<AIndexEntry*>();
  NewLinePrefix = new Text();
  ParamFileName = new Text();
  entry_store = new std::deque<AIndexEntry>();
}

void ClearParamTexts() {
  if (NewLinePrefix != nullptr) NewLinePrefix->clear();
  if (ParamFileName != nullptr) ParamFileName->clear();
}

AIndexEntry* NewEntry() {
  entry_store->emplace_back();
  return &entry_store->back();
}

void InsertLineWithEntry(size_t index, TextView line, AIndexEntry* entry) {
  // Only the first two steps can fail, and they change nothing visible; the
  // pointer insert after the reserve cannot fail, so the lists stay in step.
  ParamEntries->reserve(ParamEntries->size() + 1);
  ParamLines->Insert(index, line);
  ParamEntries->insert(ParamEntries->begin() + static_cast<std::ptrdiff_t>(index), entry);
  CurrentEntry = entry;
}
