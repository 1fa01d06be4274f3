// What the ribbon's menus list from the project: the event entries offer the plain helper
// series in name order, as their commands apply them, each "&" doubled so that the menu shows
// it rather than taking it as an accelerator.
#include "app/ui/ribbon/ribbon_project.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/editing/option_modifiers.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class RibbonProjectTest : public SqliteProjectTest {
 protected:
  static void AddHelper(CScriptDoc& doc, const std::string& name) {
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 1;
    record.nPpy = 12;
    record.nPpc = 12;
    record.nKind = 2;
    for (int m = 0; m < 24; ++m) record.values[2020 * 12 + 1 + m] = 1.0;
    doc.HelperHierarchy().AddHelperItem(record, name, true);
    RebuildHelperIndex(doc);
  }
};

TEST_F(RibbonProjectTest, TheEventEntriesListThePlainHelpersInNameOrderWithAmpersandsDoubled) {
  auto doc = ReadAndForecastSqliteProject();
  EXPECT_TRUE(ui::CollectRibbonFacts(*doc).eventNames.empty()) << "no helper series";
  // The project is not case-sensitive: its names are upper case.
  for (const char* name : {"_PROMO", "_A&B", "_EASTER;2"}) AddHelper(*doc, name);
  const std::vector<std::string> expected = {"_A&&B", "_EASTER;2", "_PROMO"};
  EXPECT_EQ(ui::CollectRibbonFacts(*doc).eventNames, expected);
  // The entries' commands take the same order: the second entry applies "_EASTER;2".
  EXPECT_EQ(PlainHelperNames(*doc), (std::vector<std::string>{"_A&B", "_EASTER;2", "_PROMO"}));
}

} // namespace
} // namespace vantrel::testing
