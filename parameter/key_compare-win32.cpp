#include "common/windows_api.h"
#include "parameter/key_compare.h"

namespace {

// CompareStringW wants a real address even for an empty text.
const wchar_t* WideData(TextView text) {
  static const wchar_t kEmpty[] = L"";
  if (text.empty()) return kEmpty;
  return reinterpret_cast<const wchar_t*>(text.data());
}

}  // namespace

bool KeysEqualIgnoringCase(TextView a, TextView b) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, WideData(a),
                        static_cast<int>(a.size()), WideData(b),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}
