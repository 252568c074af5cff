#include "parameter/key_compare.h"

// The library runs inside the host's process, whose locale settings are not
// ours to rely on or change: the folding is fixed.
bool KeysEqualIgnoringCase(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}
