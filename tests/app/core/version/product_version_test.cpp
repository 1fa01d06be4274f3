#include "app/core/version/product_version.h"

#include <gtest/gtest.h>

#include "platform/folders/known_folders.h"
#include "platform/locale/locale_info.h"
#include "platform/version/file_version.h"

namespace vantrel {
namespace {

TEST(ProductVersion, TextOfTheNoteOrTheBuiltInText) {
  // The core test program carries no version note, so it reports the built-in text.
  ASSERT_FALSE(platform::ReadFileVersion(platform::ProgramPath()).has_value());
  platform::LocaleOverrides overrides;
  overrides.decimal = ".";
  platform::LocaleInfo::Instance().SetOverrides(overrides);
  EXPECT_EQ(GetProductVersionString(), "8.3.1.0");
  EXPECT_EQ(GetProductMajorVersion(), 8);
  // The parts are joined by the program's decimal character.
  overrides.decimal = ",";
  platform::LocaleInfo::Instance().SetOverrides(overrides);
  EXPECT_EQ(GetProductVersionString(), "8,3,1,0");
  EXPECT_EQ(GetProductMajorVersion(), 8);
  platform::LocaleInfo::Instance().SetOverrides({});
}

TEST(ProductVersion, FileVersionTextsMapToProductVersions) {
  platform::LocaleOverrides overrides;
  overrides.decimal = ".";
  platform::LocaleInfo::Instance().SetOverrides(overrides);
  const struct {
    const char* fileVersion;
    const char* productVersion;
  } cases[] = {
      {"14.3.5.31", "8.3.5.31"}, // this build
      {"15.0.0.1", "10.0.0.1"},
      {"9.1", "4.1"},
      {"14", "8"},
      {"14, 3  5..31", "8.3.5.31"}, // any run of separators is one
      {"14.3b.x", "8.3.0"},         // a piece is read up to its first non-digit
      {"", ""},
      {" .,", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToProductVersionText(c.fileVersion), c.productVersion) << c.fileVersion;
  }
  overrides.decimal = ",";
  platform::LocaleInfo::Instance().SetOverrides(overrides);
  EXPECT_EQ(ToProductVersionText("14.3.5.31"), "8,3,5,31");
  platform::LocaleInfo::Instance().SetOverrides({});
}

} // namespace
} // namespace vantrel
