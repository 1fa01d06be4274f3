/*
 * Checks the export table from two sides: selected names must keep their fixed ordinals, and each
 * listed name must resolve in the shared library loaded from VANTREL_LIBRARY_PATH, with no ordinal
 * used twice.
 */
#include "engine/api/export_table.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vantrel {
namespace {

TEST(ExportTableTest, OrdinalsFixedByTheInterfaceAreKept) {
  // The ordinals callers imported by number.
  const std::pair<int, std::string_view> kFixed[] = {
      {11, "GetMajor"},      {12, "GetMinor"},     {138, "ClearStatError"}, {142, "GetStatError"},
      {146, "SetStatError"}, {55, "DlkForecast7"}, {6, "DlkForecastEx"},    {1, "DlkForecast"}};
  for (const auto& [ordinal, name] : kFixed) {
    // Without this flag a name dropped from the table would pass, since no row would be compared.
    bool found = false;
    for (const ExportOrdinal& row : ExportOrdinals()) {
      if (row.name == name) {
        EXPECT_EQ(row.ordinal, ordinal) << name;
        found = true;
      }
    }
    EXPECT_TRUE(found) << name;
  }
}

TEST(ExportTableTest, EveryNameResolvesInTheBuiltLibrary) {
  void* library = dlopen(VANTREL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  // Must stop the test here, as dlsym on a null handle can search the global scope instead.
  ASSERT_NE(library, nullptr) << dlerror();
  std::set<int> ordinals;
  for (const ExportOrdinal& row : ExportOrdinals()) {
    EXPECT_TRUE(ordinals.insert(row.ordinal).second) << "ordinal " << row.ordinal << " repeated";
    // dlsym needs a terminated string, which this copy guarantees.
    const std::string name(row.name);
    EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name << " is not exported";
  }
  // Hidden visibility keeps internals out of the library's interface.
  EXPECT_EQ(dlsym(library, "_ZN7vantrel9SetStatusERNS_10RunContextEi"), nullptr);
  dlclose(library);
}

} // namespace
} // namespace vantrel
