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

} // namespace
} // namespace vantrel
