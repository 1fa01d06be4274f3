// The values shown in other units, on a real document read into its real SQLite project
// database: units entries by name, the refusal of units some end items cannot be shown in,
// the change there and back with the series it moves and its roadmap step, and a change the
// database cannot record.
#include "app/document/editing/units_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "tests/app/document/editing/editing_fixture.h"

namespace vantrel::testing {
namespace {

// Switches a forecast project between its base units and "Cases" and checks what moves with the
// switch. The fixture tests start from ForecastWithCases, which leaves a forecast, archived
// document with the base units as entry 0 and "Cases" as entry 1. They then call SetUnitsByName
// and read back the units index, the forecast lock, the roadmap step counts and the series. Series
// are compared through copied vectors, so a copy taken before a switch still holds the old numbers
// after it.
std::vector<double> Values(const CItem& item, int series) {
  const CVariable& v = *item.series[static_cast<std::size_t>(series)];
  return {v.GetData(), v.GetData() + v.m_nCount};
}

// Collects the end items in document order, which lets the tests name them as [0] and [1]. The
// pointers belong to the document and must not outlive it.
std::vector<CItem*> EndItems(CScriptDoc& doc) {
  std::vector<CItem*> items;
  for (int i = 0; i < doc.GetMainItemCount(); ++i)
    if (doc.GetItem(i)->IsDefinedEndItem()) items.push_back(doc.GetItem(i));
  return items;
}

class UnitsChangeTest : public EditingProjectTest {
 protected:
  // Builds the common starting point; every end item gets the same factor, so a test that needs an
  // unusable one overwrites it afterwards.
  std::unique_ptr<CScriptDoc> ForecastWithCases(double factor) {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    bool changed = false;
    // EXPECT rather than ASSERT, because gtest's fatal checks only compile in functions returning
    // void.
    EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(AddDefaultUnitsType(*doc), 0);
    EXPECT_EQ(AddUnitsType(*doc, "Cases", false), 1);
    // Slot 1 is the index "Cases" was just given; the factor must sit under the same index as its
    // units entry.
    for (CItem* item : EndItems(*doc)) item->SetUnitConstant(1, factor);
    return doc;
  }
};

TEST(UnitsChangeEntries, AnExistingNameIsFoundAndNeverAddedTwice) {
  CScriptDoc doc(TestDocumentServices());
  EXPECT_EQ(AddUnitsType(doc, "Pieces", true), 0) << "the first entry is the base units";
  EXPECT_EQ(AddUnitsType(doc, "O'Brien \"cases\"", false), 1);
  EXPECT_EQ(AddUnitsType(doc, "O'Brien \"cases\"", true), 1) << "existing: its index, not made the base";
  EXPECT_EQ(AddUnitsType(doc, "Kilos", true), 0) << "a new base replaces entry 0";
  EXPECT_EQ(doc.ProjectSettings().GetUnitsName(0), "Kilos");
  // Four calls leave two rows: one found its name again and one overwrote entry 0.
  EXPECT_EQ(doc.ProjectSettings().Rows(kRowUnits).rows.size(), 2u);
}

TEST_F(UnitsChangeTest, ItemsWithoutAUsableFactorAreNamedAndNothingChanges) {
  auto doc = ForecastWithCases(2.0);
  std::vector<CItem*> items = EndItems(*doc);
  ASSERT_EQ(items.size(), 2u);
  // Only the second item is spoiled while the first keeps 2.0, so a single unusable factor is
  // enough to refuse the change.
  for (const double bad : {0.0, std::numeric_limits<double>::quiet_NaN(), kMissingValue}) {
    items[1]->SetUnitConstant(1, bad);
    EXPECT_FALSE(SetUnitsByName(*doc, "Cases")) << bad;
    EXPECT_EQ(doc->ProjectSettings().UnitsIndex, 0);
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(MessageTexts(*doc).empty());
    EXPECT_NE(MessageTexts(*doc).back().find(items[1]->line.szName), std::string::npos)
        << MessageTexts(*doc).back();
    // The comma restricts the search to the first item's name as a list entry.
    EXPECT_EQ(MessageTexts(*doc).back().find(items[0]->line.szName + ","), std::string::npos);
  }
  EXPECT_FALSE(SetUnitsByName(*doc, "Crates")) << "no such units";
  EXPECT_FALSE(doc->HierarchyEditing().ForecastsLocked());
}

TEST_F(UnitsChangeTest, ThereAndBackMovesTheSeriesAndTheRoadmap) {
  auto doc = ForecastWithCases(2.0);
  // The default state's own step, as the forecast's archive write makes it.
  ASSERT_TRUE(doc->Database().Exports().AddExport(GetOriginPeriodIndex(*doc), "Forecast"));
  // This is the step the way back returns to; the next test leaves it out and gets another result.
  ASSERT_TRUE(doc->Database().Roadmap().AddRoadmapStep(1));
  CItem& item = *EndItems(*doc)[1];
  // Taken before the switch, because the values are expected in another series after it.
  const std::vector<double> adjusted = Values(item, kSeriesAdjusted);
  const int period = item.GetOrigin() + 3;
  const double stored = item.GetSeriesValue(kSeriesHistory, period, false);

  ASSERT_TRUE(SetUnitsByName(*doc, "Cases")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->ProjectSettings().UnitsIndex, 1);
  EXPECT_EQ(doc->HierarchyEditing().ForecastsLockedFlag(), 1);
  EXPECT_EQ(RoadmapSteps(*doc, 3), 1);
  // No factor enters this comparison: the stored numbers move unconverted, and only the shown
  // value below doubles, a stored 10 reading as 20.
  EXPECT_EQ(Values(item, kSeriesInheritedOverrides), adjusted) << "4 -> 10";
  EXPECT_DOUBLE_EQ(item.GetSeriesValue(kSeriesHistory, period, true), 2.0 * stored);

  ASSERT_TRUE(SetUnitsByName(*doc, doc->ProjectSettings().GetUnitsName(0)));
  EXPECT_EQ(doc->ProjectSettings().UnitsIndex, 0);
  EXPECT_FALSE(doc->HierarchyEditing().ForecastsLocked()) << "the default state unlocks";
  EXPECT_EQ(Values(item, kSeriesInheritedOverrides), Values(item, kSeriesBaseline)) << "11 -> 10";
  EXPECT_EQ(RoadmapSteps(*doc, 3), 0) << "the default state's step restored, the later one deleted";
  EXPECT_EQ(RoadmapSteps(*doc, 1), 1);
}

// One step for the way out and one for the way back make two; the lock is released even though no
// earlier step was restored.
TEST_F(UnitsChangeTest, WithoutAStepToReturnToTheWayBackIsANewStep) {
  auto doc = ForecastWithCases(2.0);
  ASSERT_TRUE(SetUnitsByName(*doc, "Cases"));
  ASSERT_TRUE(SetUnitsByName(*doc, doc->ProjectSettings().GetUnitsName(0)));
  EXPECT_EQ(RoadmapSteps(*doc, 3), 2) << "no default state's step to restore: a new one";
  EXPECT_FALSE(doc->HierarchyEditing().ForecastsLocked());
}

TEST_F(UnitsChangeTest, ADatabaseThatCannotRecordTheStepLeavesTheUnits) {
  auto doc = ForecastWithCases(2.0);
  // Installed after the setup so that only the units change meets it. RAISE(ABORT) makes SQLite
  // fail the insert of a roadmap row, while reads and writes to other tables still work.
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc),
                               "CREATE TRIGGER refuse_steps BEFORE INSERT ON " +
                                   Db(*doc).SqlTableName(data::zelt::kRoadmap) +
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               false));
  const std::vector<double> inherited = Values(*EndItems(*doc)[0], kSeriesInheritedOverrides);
  EXPECT_FALSE(SetUnitsByName(*doc, "Cases"));
  EXPECT_EQ(doc->ProjectSettings().UnitsIndex, 0);
  EXPECT_FALSE(doc->HierarchyEditing().ForecastsLocked());
  // Equal to the copy taken before the attempt, so the failed change left this series as it was.
  EXPECT_EQ(Values(*EndItems(*doc)[0], kSeriesInheritedOverrides), inherited);
  EXPECT_NE(Told(*doc).find("units were not changed"), std::string::npos) << Told(*doc);
}

} // namespace
} // namespace vantrel::testing
