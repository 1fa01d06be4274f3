// The time-fence commands on a real document, forecast and exported to its project database
// on SQLite and on the private PostgreSQL server: the fence switched on freezes the end
// items' forecasts and the groups' sums, holds later forecasts to them inside the fence, is
// stored for the next load, and reaches one period further with the next period frozen.
#include "app/document/editing/time_fences.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/series/variable.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kOrigin = 2021 * 12 + 12; // the flat project's last historic month

class TimeFencesTest : public BothEnginesProjectTest {};

TEST_P(TimeFencesTest, TheFenceFreezesTheForecastsHoldsThemAndIsStoredForTheNextLoad) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  const int north = doc->GetItem(p1)->nParent;
  doc->Options().TimeFence = 0;
  EXPECT_FALSE(OnUpdateTimeFenceEnable(*doc).enabled) << "no fence length";
  doc->Options().TimeFence = 2;
  ASSERT_TRUE(OnUpdateTimeFenceEnable(*doc).enabled);

  EXPECT_FALSE(OnTimeFenceEnable(*doc)) << "cancelled";
  EXPECT_EQ(doc->Options().UseTimeFence, 0);
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  ASSERT_TRUE(OnTimeFenceEnable(*doc));
  EXPECT_EQ(doc->Options().UseTimeFence, 1);
  EXPECT_TRUE(OnUpdateTimeFenceEnable(*doc).checked);
  EXPECT_FALSE(OnUpdateTimeFenceEnable(*doc).enabled) << "switched on once";

  const CItem& flat = *doc->GetItem(p1);
  const CItem& rising = *doc->GetItem(p2);
  EXPECT_EQ(flat.nTimeFenceStart, kOrigin);
  // The archive holds the item's adjusted forecasts (10 a month): they fill the fence, so
  // the snapshot of new items leaves it alone.
  const std::map<int, double> fenced = {{kJanuary2022, 10.0}, {kJanuary2022 + 1, 10.0}};
  EXPECT_EQ(flat.timeFenceValues.Read(), fenced);
  // The group's frozen value is its end items' sum.
  const CItem& group = *doc->GetItem(north);
  ASSERT_TRUE(group.timeFenceValues.Read().contains(kJanuary2022));
  EXPECT_DOUBLE_EQ(
      group.timeFenceValues.Read().at(kJanuary2022),
      flat.timeFenceValues.Read().at(kJanuary2022) + rising.timeFenceValues.Read().at(kJanuary2022));
  EXPECT_FALSE(group.timeFenceValues.Read().contains(kOrigin + 7)) << "past the horizon nobody has one";

  // A later forecast is held to the frozen values inside the fence only.
  CItem& item = *doc->GetItem(p1);
  item.series[kSeriesAdjusted]->GetData()[kJanuary2022 - item.GetOrigin()] = 99.0;
  item.series[kSeriesAdjusted]->GetData()[kJanuary2022 + 2 - item.GetOrigin()] = 99.0;
  ApplyTimeFence(*doc);
  EXPECT_DOUBLE_EQ(item.GetSeriesValue(kSeriesAdjusted, kJanuary2022, false), 10.0);
  EXPECT_DOUBLE_EQ(item.GetSeriesValue(kSeriesAdjusted, kJanuary2022 + 2, false), 99.0)
      << "outside the fence";

  // What a load reads back from the project database.
  const auto stored = doc->Database().Archive().ReadTimeFenceValues();
  ASSERT_TRUE(stored.contains(p1));
  EXPECT_EQ(stored.at(p1), flat.timeFenceValues.Read());
  EXPECT_FALSE(stored.contains(north)) << "groups are derived, not stored";

  // The next period freezes too: one period more inside every fence.
  ASSERT_TRUE(OnUpdateTimeFenceFreezeNext(*doc).enabled);
  ASSERT_TRUE(OnTimeFenceFreezeNext(*doc));
  EXPECT_TRUE(OnUpdateTimeFenceFreezeNext(*doc).checked);
  EXPECT_EQ(doc->MainHierarchy().GetTimeFence(p1), 3);
}

TEST_P(TimeFencesTest, ASnapshotOfNewItemsKeepsTheValuesTheOthersHave) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  doc->GetItem(p1)->timeFenceValues.Set({{kJanuary2022, 42.0}});
  EXPECT_EQ(SnapshotTimeFenceValues(*doc, true), 1) << "P2 only";
  EXPECT_DOUBLE_EQ(doc->GetItem(p1)->timeFenceValues.Read().at(kJanuary2022), 42.0);
  EXPECT_EQ(doc->GetItem(p2)->timeFenceValues.Read().size(), 6U);
  // A full snapshot skips an item fenced at another origin and renews the sync period.
  doc->GetItem(p1)->nTimeFenceStart = kOrigin - 3;
  EXPECT_EQ(SnapshotTimeFenceValues(*doc, false), 1);
  EXPECT_DOUBLE_EQ(doc->GetItem(p1)->timeFenceValues.Read().at(kJanuary2022), 42.0);
  EXPECT_EQ(doc->Options().TimeFenceSyncPeriod, kOrigin);
}

// 2346 locks the next periods by in-process overrides: never -9999, an item whose units
// factor is missing left out and named, and only the rows written replaced.
TEST_P(TimeFencesTest, LockingOverridesAreWrittenWithValuesOnlyAndReplaceOnlyTheirRows) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  doc->Options().OverrideMode83 = 0;
  doc->Options().DefaultTimeFence = 0;
  EXPECT_FALSE(OnUpdateCreateTimeFence(*doc));
  doc->Options().DefaultTimeFence = 2;
  ASSERT_TRUE(OnUpdateCreateTimeFence(*doc));
  // The current units convert P1 by 1 and have no factor for P2.
  doc->ProjectSettings().UnitsIndex = 1;
  for (const int item : {p1, p2}) doc->GetItem(item)->dataPath = {"converted"};
  UnitConversion same;
  same.dFactor = 1.0;
  doc->GetItem(p1)->conversionRows.Write()[1] = same;
  const int row = 3 + doc->Options().OverrideRows;
  data::OverrideEntry kept;
  kept.nPeriod = kJanuary2022 + 4;
  kept.nRow = row;
  kept.dValue = 1.0;
  kept.strText1 = "=1";
  data::OverrideEntry replaced = kept;
  replaced.nPeriod = kJanuary2022;
  for (const auto& entry : {kept, replaced})
    ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p1, entry, false, true));

  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  const TimeFenceOverrides made = OnCreateTimeFence(*doc);
  EXPECT_EQ(made.written, 2);
  EXPECT_EQ(made.skipped, std::vector<int>{p2});
  EXPECT_TRUE(HasMessage(*doc, "no conversion factor"));
  const std::string table = Db(*doc).SqlTableName(data::zelt::kIPOverrides);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + table + " WHERE Override_Value = -9999"), 0.0);
  const std::string ofP1 = " WHERE ItemId = " + std::to_string(doc->GetItem(p1)->nDbItemId);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + table + ofP1), 3.0) << "two written, one kept";
  EXPECT_EQ(Number(*doc, "SELECT Override_Value FROM " + table + ofP1 +
                             " AND Abs_Period = " + std::to_string(kJanuary2022)),
            10.0)
      << "replaced by the forecast";
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + table +
                             " WHERE ItemId = " + std::to_string(doc->GetItem(p2)->nDbItemId)),
            0.0);
  EXPECT_TRUE(doc->GetItem(p1)->bHasOverrides);
}

// Inside the fence the group is summed again from its members' frozen values and keeps the
// sum as its own frozen value, whatever it showed before.
TEST_P(TimeFencesTest, ApplyingTheFenceSumsTheGroupsFromTheirMembersFrozenValues) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  const int north = doc->GetItem(p1)->nParent;
  doc->Options().TimeFence = 2;
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  ASSERT_TRUE(OnTimeFenceEnable(*doc));

  CItem& flat = *doc->GetItem(p1);
  CItem& group = *doc->GetItem(north);
  flat.series[kSeriesAdjusted]->GetData()[kJanuary2022 - flat.GetOrigin()] = 99.0;
  group.series[kSeriesAdjusted]->GetData()[kJanuary2022 - group.GetOrigin()] = 500.0;
  ApplyTimeFence(*doc);
  const double sum = flat.timeFenceValues.Read().at(kJanuary2022) +
                     doc->GetItem(p2)->timeFenceValues.Read().at(kJanuary2022);
  EXPECT_DOUBLE_EQ(flat.GetSeriesValue(kSeriesAdjusted, kJanuary2022, false), 10.0);
  EXPECT_DOUBLE_EQ(group.GetSeriesValue(kSeriesAdjusted, kJanuary2022, false), sum);
  EXPECT_DOUBLE_EQ(group.timeFenceValues.Read().at(kJanuary2022), sum);
  EXPECT_GE(ExportModifiedOverrides(*doc), 0) << ::testing::PrintToString(MessageTexts(*doc));
}

// The fence runs for its length from the period after the origin, December 2021 less the
// holdout: the archived adjusted forecasts (10 a month) fill those periods, not a later edit
// the archive does not hold, and the period after them is outside the fence.
TEST_P(TimeFencesTest, TheArchivedForecastsFreezeTheFenceAfterTheOriginWhateverTheHoldout) {
  for (const int holdout : {0, 2}) {
    SCOPED_TRACE(holdout);
    auto doc = ReadForecastAndExport(holdout);
    const int origin = kOrigin - holdout;
    const int p1 = FindByName(*doc, "P1");
    doc->Options().TimeFence = 2;
    CItem& flat = *doc->GetItem(p1);
    flat.series[kSeriesAdjusted]->GetData()[origin + 1 - flat.GetOrigin()] = 99.0;
    prompt_->QueueAnswer(platform::PromptAnswer::Ok);
    ASSERT_TRUE(OnTimeFenceEnable(*doc));

    const std::map<int, double> fenced = {{origin + 1, 10.0}, {origin + 2, 10.0}};
    EXPECT_EQ(flat.timeFenceValues.Read(), fenced);
    EXPECT_DOUBLE_EQ(flat.GetSeriesValue(kSeriesAdjusted, origin + 1, false), 10.0);
    const CItemHierarchy& mains = doc->MainHierarchy();
    EXPECT_FALSE(mains.IsInTimeFence(p1, origin));
    EXPECT_TRUE(mains.IsInTimeFence(p1, origin + 2));
    EXPECT_FALSE(mains.IsInTimeFence(p1, origin + 3));
  }
}

// The stored formulas of P1's overrides at the three months after the origin: those inside
// the fence become their values ("=11", "=12"), whatever the holdout; the one after it stays
// until the next period freezes too; with the fence off nothing changes.
TEST_P(TimeFencesTest, OverrideFormulasInsideTheFenceBecomeTheirValues) {
  for (const int holdout : {0, 2}) {
    SCOPED_TRACE(holdout);
    auto doc = ReadForecastAndExport(holdout);
    const int origin = kOrigin - holdout;
    const int p1 = FindByName(*doc, "P1");
    for (int lead = 1; lead <= 3; ++lead) {
      data::OverrideEntry entry;
      entry.nPeriod = origin + lead;
      entry.nRow = 1;
      entry.dValue = 10.0 + lead;
      entry.strText1 = "=A+" + std::to_string(lead);
      ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p1, entry, true, true));
    }
    const auto formulas = [&] {
      data::SqlQuery rows(Connection(*doc));
      EXPECT_TRUE(
          rows.Execute("SELECT Override_Formula FROM " + Db(*doc).SqlTableName(data::zelt::kIPOverrides) +
                           " WHERE ItemId = " + std::to_string(doc->GetItem(p1)->nDbItemId) +
                           " AND Abs_Period > " + std::to_string(origin) +
                           " AND Abs_Period <= " + std::to_string(origin + 3) + " ORDER BY Abs_Period",
                       true));
      std::vector<std::string> texts;
      for (std::size_t row = 0; row < rows.RowCount(); ++row) texts.push_back(rows.GetText(row, 0));
      return texts;
    };
    doc->Options().TimeFence = 2;
    EXPECT_EQ(ExportModifiedOverrides(*doc), 0) << "the fence is off";
    EXPECT_EQ(formulas(), (std::vector<std::string>{"=A+1", "=A+2", "=A+3"}));
    doc->Options().UseTimeFence = 1;
    EXPECT_EQ(ExportModifiedOverrides(*doc), 2) << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(formulas(), (std::vector<std::string>{"=11", "=12", "=A+3"}));
    doc->Options().TimeFenceNextPeriodFrozen = 1;
    EXPECT_EQ(ExportModifiedOverrides(*doc), 1);
    EXPECT_EQ(formulas(), (std::vector<std::string>{"=11", "=12", "=13"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, TimeFencesTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
