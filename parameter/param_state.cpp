#include "parameter/param_state.h"

#include <deque>
#include <memory>
#include <utility>

LineList* ParamLines = nullptr;
std::vector<AIndexEntry*>* ParamEntries = nullptr;
AIndexEntry* CurrentEntry = nullptr;
Text* NewLinePrefix = nullptr;
Text* ParamFileName = nullptr;
bool FileLoaded = false;
bool MarkerWanted = false;
TOrvoApi* HostApi = nullptr;

// One per line of a loaded file: it must stay small.
static_assert(sizeof(AIndexEntry) <= 16, "a record is a view and a separator");

namespace {

// The records made since the last ReleaseEntries, and the texts of their own
// that some of them view. Neither a deque nor an array moves its elements, so
// the pointers in ParamEntries and CurrentEntry, and the views of the texts,
// stay valid.
struct EntryStore {
  std::deque<AIndexEntry> entries;
  std::vector<std::unique_ptr<AIndexEntry[]>> arrays;  // a load's records
  std::deque<Text> texts;
};

EntryStore* entry_store = nullptr;

}  // namespace

void CreateParamState() {
  if (ParamLines != nullptr) return;
  ParamLines = new LineList();
  ParamEntries = new std::vector<AIndexEntry*>();
  NewLinePrefix = new Text();
  ParamFileName = new Text();
  entry_store = new EntryStore();
}

void ClearParamTexts() {
  if (NewLinePrefix != nullptr) NewLinePrefix->clear();
  if (ParamFileName != nullptr) ParamFileName->clear();
}

AIndexEntry* NewEntry(const AIndexEntry& entry) {
  entry_store->entries.push_back(entry);
  return &entry_store->entries.back();
}

AIndexEntry* NewEntries(size_t count) {
  entry_store->arrays.reserve(entry_store->arrays.size() + 1);
  entry_store->arrays.emplace_back(new AIndexEntry[count]);
  return entry_store->arrays.back().get();
}

TextView KeepEntryText(TextView text) {
  entry_store->texts.emplace_back(text);
  return entry_store->texts.back();
}

void DetachEntry(AIndexEntry* entry) {
  *entry = entry->ViewingCopy(KeepEntryText(entry->Viewed()));
}

void ReleaseEntries() {
  // CurrentEntry moves into the new store first, with a copy of its text:
  // should that fail, everything is still as it was.
  auto fresh = std::make_unique<EntryStore>();
  if (CurrentEntry != nullptr) {
    fresh->texts.emplace_back(CurrentEntry->Viewed());
    fresh->entries.push_back(CurrentEntry->ViewingCopy(fresh->texts.back()));
    CurrentEntry = &fresh->entries.back();
  }
  std::vector<AIndexEntry*>().swap(*ParamEntries);
  delete entry_store;
  entry_store = fresh.release();
}

void InsertLineWithEntry(size_t index, TextView line, AIndexEntry* entry) {
  // Only the first two steps can fail, and they change nothing visible; the
  // pointer insert after the reserve cannot fail, so the lists stay in step.
  ParamEntries->reserve(ParamEntries->size() + 1);
  ParamLines->Insert(index, line);
  ParamEntries->insert(ParamEntries->begin() + static_cast<std::ptrdiff_t>(index), entry);
  CurrentEntry = entry;
}
