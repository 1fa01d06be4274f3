// Removing an external-data row from a project on the real SQLite project database: the
// stored type and its values go, the items' later columns move down, the views forget it.
#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/rows/row_set_maintenance.h"
#include "app/document/document/view_registry.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// Follows one removal through the places that know an external row: the row table, the stored
// types, a view's name list, the row map and the items' value columns. The test fills these for
// three rows, removes the middle one by name and checks that the last row has taken its place. It
// then saves the project and opens it in a second document, to show that the row map comes out the
// same after a load.
class RowRemovalDatabaseTest : public SqliteProjectTest {};

TEST_F(RowRemovalDatabaseTest, TheSecondOfThreeExternalRowsGoesFromItemsViewsAndDatabase) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  ExtTypeTable& external = doc->ProjectSettings().Rows(kRowExternal);
  for (const char* name : {"Promo", "Price", "Weather"}) {
    ExtType row = MakeRowType(kRowExternal);
    row.SetName(name);
    external.Add(row);
  }
  CItemHierarchy& items = doc->MainHierarchy();
  // Each column holds its own number plus 1, so a value tells which row it came from after the
  // columns move: 3.0 can only be Weather's.
  for (int i = 0; i < items.Count(); ++i) {
    for (int column = 0; column < 3; ++column)
      items.GetItem(i)->externalRows.Write()[column][24250] = column + 1.0;
  }
  ASSERT_TRUE(doc->Database().Items().WriteExternalTypes(CScriptDoc::kDataKindExternal, external.rows));
  const std::string types = "SELECT COUNT(*) FROM " + Db(*doc).SqlTableName(data::zelt::kExtDataTypes);
  ASSERT_EQ(Number(*doc, types), 3);
  // The view names the row to be removed and one that stays, so Weather must move from the view's
  // second row to its first.
  GetOrInsertViewSlot(doc->ProjectSettings().views, 3).rowNames = {"Price", "Weather"};

  RemoveExternalRow(*doc, "Price");

  EXPECT_EQ(external.GetCodeList(), (std::vector<std::string>{"Promo", "Weather"}));
  EXPECT_EQ(Number(*doc, types), 2);
  // Number gives -1 when a query fails, so a failed query cannot pass for a count of 0.
  EXPECT_EQ(Number(*doc, types + " WHERE Description = 'Price'"), 0);
  EXPECT_EQ(doc->ProjectSettings().views.at(3).rowNames, (std::set<std::string>{"Weather"}));
  ASSERT_NE(FindRowType(*doc, 3, 1), nullptr) << "the removal rebuilds the row map";
  EXPECT_EQ(FindRowType(*doc, 3, 1)->name, "Weather");
  EXPECT_EQ(FindRowType(*doc, 3, 2), nullptr);

  // The saved project opened again: the load builds the map from the rows it reads.
  const std::string path = (projects_ / "Plan.VTProj").string();
  ASSERT_TRUE(OnSaveDocument(*doc, path)) << ::testing::PrintToString(MessageTexts(*doc));
  auto reopened = MakeSqliteDocument();
  ASSERT_TRUE(OnOpenDocument(*reopened, path)) << ::testing::PrintToString(MessageTexts(*reopened));
  ASSERT_NE(FindRowType(*reopened, 3, 1), nullptr);
  EXPECT_EQ(FindRowType(*reopened, 3, 1)->name, "Weather");
  EXPECT_EQ(FindRowType(*reopened, 3, 2), nullptr);
  // These are still the items of the first document, whose columns the removal moved in memory,
  // not those of the reopened one.
  for (int i = 0; i < items.Count(); ++i) {
    const CItem& item = *items.GetItem(i);
    ASSERT_EQ(item.externalRows.Read().size(), 2u);
    EXPECT_DOUBLE_EQ(item.externalRows.Read().at(1).at(24250), 3.0) << "Weather's values are column 1 now";
  }
  EXPECT_EQ(doc->Messages().Size(), 0u);
}

} // namespace
} // namespace vantrel::testing
