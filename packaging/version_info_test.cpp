// The version information of each Windows file, read through the system as
// the file's properties show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing.h"
#include "common/windows_api.h"

namespace {

// is_program selects both the build lookup (BuiltProgram or BuiltLibrary) and the expected file
// type (VFT_APP or VFT_DLL).
struct VersionFile {
  const char* name;
  bool is_program;
};

const VersionFile kFiles[] = {
    {"parameter", false}, {"Cupbits", false}, {"Progsep", true},
    {"Figwrap", true},    {"Slidemod", true}, {"orvohost", true},
};

class VersionInfo {
 public:
  // A size of 0 means the file has no readable version resource. A failed second read clears
  // data_, so in both cases found() is false.
  explicit VersionInfo(const std::string& path) : path_(Utf8ToText(path)) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(WidePath(path_), &ignored);
    if (size == 0) return;
    data_.resize(size);
    if (!GetFileVersionInfoW(WidePath(path_), 0, size, data_.data())) data_.clear();
  }

  bool found() const { return !data_.empty(); }

  // The value of |key| in the English, Unicode string table; "" when absent.
  std::string String(const std::string& key) const {
    Text query = Utf8ToText("\\StringFileInfo\\040904B0\\" + key);
    void* value = nullptr;
    UINT length = 0;
    // A value that is present but has zero length is treated the same as a missing key.
    if (!VerQueryValueW(data_.data(), WidePath(query), &value, &length) || length == 0) {
      return "";
    }
    const wchar_t* text = static_cast<const wchar_t*>(value);
    // length is taken as a count of wide characters; wcsnlen stops at the terminator, so the
    // terminator is not copied into the result.
    return TextToUtf8(
        TextView(reinterpret_cast<const char16_t*>(text), wcsnlen(text, length)));
  }

  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT length = 0;
    // The root query "\\" yields the fixed block. A block shorter than the struct is rejected so
    // that no field is read past it. The pointer returned points into data_ and is valid only
    // while this object lives.
    if (!VerQueryValueW(data_.data(), L"\\", &value, &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
      return nullptr;
    }
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

 private:
  Text path_;
  std::vector<char> data_;
};

TEST(VersionInfoTest, EveryFileCarriesTheProjectVersion) {
  for (const VersionFile& file : kFiles) {
    std::string path =
        file.is_program ? BuiltProgram(file.name) : BuiltLibrary(file.name);
    SCOPED_TRACE(path);
    VersionInfo info(path);
    ASSERT_TRUE(info.found());

    EXPECT_EQ(info.String("ProductName"), ORVO_PRODUCT_NAME);
    EXPECT_EQ(info.String("ProductVersion"), ORVO_VERSION);
    EXPECT_EQ(info.String("FileVersion"), ORVO_VERSION);
    EXPECT_NE(info.String("FileDescription"), "");
    // With no separator, find_last_of gives npos, npos + 1 wraps to 0, and the whole path is taken
    // as the name.
    std::string file_name = path.substr(path.find_last_of("\\/") + 1);
    EXPECT_EQ(info.String("OriginalFilename"), file_name);

    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Example: version 1.2.3 gives MS 0x00010002 and LS 0x00030000, so the low half of LS must be
    // zero.
    const DWORD high = (ORVO_VERSION_MAJOR << 16) | ORVO_VERSION_MINOR;
    const DWORD low = ORVO_VERSION_PATCH << 16;
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, file.is_program ? DWORD{VFT_APP} : DWORD{VFT_DLL});
  }
}

}  // namespace
