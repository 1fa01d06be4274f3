// The main hierarchy's override database over the document's real project database, on
// SQLite and on the private PostgreSQL server: in-place rows read as override records,
// brought into the items' override and adjusted forecasts (their new base values written
// back), counted and deleted; archived forecasts and comments read back; and the whole
// reconciliation of the document's hierarchy carrying an in-place override into the group
// above.
#include "app/document/database/zelt_override_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

// January 2022 and the next two months: the first forecast periods of the flat project.
constexpr int kFebruary2022 = kJanuary2022 + 1;
constexpr int kMarch2022 = kJanuary2022 + 2;
constexpr int kDecember2021 = kJanuary2022 - 1;

data::OverrideEntry StoredOverrideEntry(int period, int row, const std::string& formula) {
  data::OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = row;
  entry.strText1 = formula;
  entry.dValue = data::kMissingOverrideValue;
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

class ZeltOverrideDatabaseTest : public BothEnginesProjectTest {
 protected:
  static ProjectOverrideDatabase& Overrides(CScriptDoc& doc) {
    ProjectOverrideDatabase* database = doc.Database().Overrides().OverrideDatabase();
    EXPECT_NE(database, nullptr);
    return *database;
  }
  static double Adjusted(CScriptDoc& doc, int index, int period) {
    return doc.GetItem(index)->GetSeriesValue(kSeriesAdjusted, period, true);
  }
};

TEST_P(ZeltOverrideDatabaseTest, InPlaceRowsReachTheItemsAndTheirBasesAreWrittenBack) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p1 = FindByName(*doc, "P1");
  ASSERT_GE(p1, 0);
  ASSERT_DOUBLE_EQ(Adjusted(*doc, p1, kJanuary2022), 10.0);
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p1, StoredOverrideEntry(kJanuary2022, 1, "=25"),
                                                           false, true));
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p1, StoredOverrideEntry(kFebruary2022, 1, "=2*15"),
                                                           false, true));
  ProjectOverrideDatabase& database = Overrides(*doc);

  const std::vector<OverrideRecord> stored = database.LoadItemOverrides(p1);
  ASSERT_EQ(stored.size(), 2U);
  EXPECT_EQ(stored[0].nItem, p1);
  EXPECT_EQ(stored[0].nPeriod, kJanuary2022);
  EXPECT_EQ(stored[0].nRow, 1);
  EXPECT_EQ(stored[0].strText1, "=25");
  EXPECT_EQ(stored[1].strText1, "=2*15");
  EXPECT_TRUE(database.LoadItemOverrides(FindByName(*doc, "P2")).empty());

  std::vector<std::pair<int, int>> cells;
  const std::vector<OverrideRecord> changed = database.ApplyInProcessOverrides(doc->MainHierarchy(), cells);
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p1, kJanuary2022), 25.0);
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p1, kFebruary2022), 30.0);
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p1, kMarch2022), 10.0) << "a period without a row keeps its forecast";
  EXPECT_DOUBLE_EQ(doc->GetItem(p1)->GetOverrideValue(kJanuary2022), 25.0);
  EXPECT_TRUE(doc->GetItem(p1)->bHasOverrides);
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{p1, kJanuary2022}, {p1, kFebruary2022}}));
  // Stored without a base, both rows change: their values and the flat forecast as base.
  ASSERT_EQ(changed.size(), 2U);
  EXPECT_DOUBLE_EQ(changed[1].dValue, 30.0);
  EXPECT_DOUBLE_EQ(changed[1].dBase, 10.0);
  database.UpdateInProcessOverrideValues(changed);
  EXPECT_EQ(Number(*doc, "SELECT Override_Value FROM ZELT_IPOverrides WHERE Abs_Period = " +
                             std::to_string(kFebruary2022)),
            30.0);
  EXPECT_EQ(Number(*doc, "SELECT Override_Base FROM ZELT_IPOverrides WHERE Abs_Period = " +
                             std::to_string(kFebruary2022)),
            10.0);

  // A list already holding cells is left as it is.
  const std::vector<std::pair<int, int>> before{{7, 7}};
  cells = before;
  database.ApplyInProcessOverrides(doc->MainHierarchy(), cells);
  EXPECT_EQ(cells, before);

  EXPECT_EQ(database.CountItemIPOverrides(p1, kJanuary2022, 3), 1);
  database.DeleteIPOverrides(p1, kJanuary2022);
  EXPECT_EQ(database.CountItemIPOverrides(p1, kJanuary2022, 3), 0);
  EXPECT_EQ(database.LoadItemOverrides(p1).size(), 1U);
}

TEST_P(ZeltOverrideDatabaseTest, AFormulaWithoutAValueIsReportedAndNotWrittenBack) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(
      p1, StoredOverrideEntry(kJanuary2022, 1, "NOSUCHNAME+1"), false, true));
  std::vector<std::pair<int, int>> cells;
  EXPECT_TRUE(Overrides(*doc).ApplyInProcessOverrides(doc->MainHierarchy(), cells).empty());
  EXPECT_TRUE(HasMessage(*doc, "NOSUCHNAME+1")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p1, kJanuary2022), 10.0);
}

TEST_P(ZeltOverrideDatabaseTest, ArchivedForecastsAndCommentsAreReadBack) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  const int p1Id = doc->GetItem(p1)->nDbItemId;
  ASSERT_GT(p1Id, 0);
  const std::vector<ArchivedForecastValue> values =
      Overrides(*doc).ReadArchivedForecastsAtOrigin(kDecember2021, {4});
  // Two end items, six months each, the adjusted forecast only.
  ASSERT_EQ(values.size(), 12U);
  int ofP1 = 0;
  for (const ArchivedForecastValue& value : values) {
    EXPECT_EQ(value.code, 4);
    EXPECT_EQ(value.key, kDecember2021);
    if (value.dbItemId != p1Id) continue;
    ++ofP1;
    EXPECT_DOUBLE_EQ(value.value, 10.0);
  }
  EXPECT_EQ(ofP1, 6);
  // Lead time 1 of the same export: the one month after the origin.
  const std::vector<ArchivedForecastValue> lagged = Overrides(*doc).ReadArchivedForecastsAtLag(-1, {3, 4});
  EXPECT_EQ(lagged.size(), 4U);
  const auto comments = Overrides(*doc).ReadItemComments();
  ASSERT_TRUE(comments.has_value());
  EXPECT_TRUE(comments->empty());
}

// The document's own hierarchy: an in-place override of P1 reaches its adjusted forecast and
// the region's total.
TEST_P(ZeltOverrideDatabaseTest, TheDocumentsReconciliationCarriesInPlaceRowsUpTheHierarchy) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  const int north = FindByName(*doc, "North");
  ASSERT_GE(north, 0);
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p1, StoredOverrideEntry(kJanuary2022, 1, "=25"),
                                                           false, true));
  doc->MainHierarchy().ReconcileAllOverrides();
  EXPECT_DOUBLE_EQ(Adjusted(*doc, p1, kJanuary2022), 25.0);
  EXPECT_DOUBLE_EQ(Adjusted(*doc, north, kJanuary2022), 25.0 + Adjusted(*doc, p2, kJanuary2022));
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeltOverrideDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

// Entries and records convert both ways without losing what the other side keeps.
TEST(OverrideRecordConversion, EntriesAndRecordsKeepTheirFields) {
  data::OverrideEntry entry = StoredOverrideEntry(24300, 2, "{BASE}*2");
  entry.nItem = 5;
  entry.dValue = 12.5;
  entry.dValue2 = 2.5;
  entry.dBase = 10.0;
  entry.strComment = "plan";
  entry.strUser = "ann";
  entry.nState = 2;
  entry.bLock = false;
  const OverrideRecord record = entry;
  EXPECT_EQ(record.nItem, 5);
  EXPECT_EQ(record.nRow, 2);
  EXPECT_EQ(record.nPeriod, 24300);
  EXPECT_EQ(record.dValue, 12.5);
  EXPECT_EQ(record.dValue2, 2.5);
  EXPECT_EQ(record.dBase, 10.0);
  EXPECT_EQ(record.strText1, "{BASE}*2");
  EXPECT_EQ(record.strComment, "plan");
  EXPECT_EQ(record.strUser, "ann");
  EXPECT_EQ(record.nState, 2);
  EXPECT_FALSE(record.bLock);
  const data::OverrideEntry back(record);
  for (const auto& [same, what] : std::vector<std::pair<bool, const char*>>{
           {back.nItem == entry.nItem, "item"},
           {back.nRow == entry.nRow && back.nPeriod == entry.nPeriod, "row and period"},
           {back.dValue == entry.dValue && back.dValue2 == entry.dValue2, "values"},
           {back.dBase == entry.dBase, "base"},
           {back.strText1 == entry.strText1 && back.strComment == entry.strComment, "texts"},
           {back.strUser == entry.strUser && back.created == entry.created, "user and time"},
           {back.nState == entry.nState && back.bLock == entry.bLock, "status and lock"}}) {
    EXPECT_TRUE(same) << what;
  }
}

} // namespace
} // namespace vantrel::testing
