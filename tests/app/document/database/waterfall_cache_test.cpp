// The waterfall cache of a real document over archived forecasts its export wrote, on SQLite
// and on the private PostgreSQL server: one query per lead time, reuse of what it holds,
// widening, invalidation, units re-factoring without a query, and an empty archive.
#include "app/document/document/waterfall_cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/core/items/item.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kDecember2021 = kJanuary2022 - 1;
constexpr int kJune2022 = kJanuary2022 + 5;

class ZeltWaterfallCacheTest : public BothEnginesProjectTest {
 protected:
  static int FindItem(CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (doc.GetItem(i)->line.szName == name) return i;
    }
    return -1;
  }
  static std::size_t CellCount(const WaterfallCache& cache) {
    std::size_t cells = 0;
    for (const auto& [lead, items] : cache.leads) {
      for (const auto& [index, itemCells] : items) cells += itemCells.size();
    }
    return cells;
  }
};

TEST_P(ZeltWaterfallCacheTest, OneQueryPerLeadTimeAndReuse) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p1 = FindItem(*doc, "P1");
  ASSERT_GE(p1, 0);

  WaterfallCache& cache = BuildWaterfallCache(*doc, kJanuary2022, kJune2022, false, 3);
  EXPECT_EQ(cache.leadReads, 3);
  ASSERT_EQ(cache.leads.size(), 3u);
  // Lead 2 of the December origin is February: P1 was forecast flat at 10.
  const auto& cells = cache.leads.at(2).at(p1);
  ASSERT_EQ(cells.size(), 1u);
  const auto& [key, cell] = *cells.begin();
  EXPECT_EQ(key, std::make_pair(kJanuary2022 + 1, kDecember2021));
  EXPECT_NEAR(cell.statistical, 10.0, 1e-6);
  EXPECT_NEAR(cell.adjusted, 10.0, 1e-6);
  EXPECT_EQ(cell.actual, -9999.0) << "February 2022 has no history";
  EXPECT_EQ(cell.factor, 1.0);
  EXPECT_TRUE(doc->Messages().Entries().empty());

  // Inside the window with fewer lead times: no query.
  BuildWaterfallCache(*doc, kJanuary2022 + 1, kJune2022, false, 2);
  EXPECT_EQ(cache.leadReads, 3);
  // More lead times: only the new ones are read.
  BuildWaterfallCache(*doc, kJanuary2022, kJune2022, false, 5);
  EXPECT_EQ(cache.leadReads, 5);
  EXPECT_EQ(cache.leads.size(), 5u);
  // One period before the window: everything again for the widened window.
  BuildWaterfallCache(*doc, kJanuary2022 - 1, kJune2022, false, 5);
  EXPECT_EQ(cache.leadReads, 10);
  EXPECT_EQ(doc->Outputs().WaterfallFirst(), kJanuary2022 - 1);
  EXPECT_EQ(CellCount(cache), 2u * 5u) << "two end items, one target per lead of the one origin";
}

TEST_P(ZeltWaterfallCacheTest, UnitsChangeRefactorsWithoutAQuery) {
  auto doc = ReadForecastAndExport();
  WaterfallCache& cache = BuildWaterfallCache(*doc, kJanuary2022, kJune2022, false, 2);
  ASSERT_EQ(cache.leadReads, 2);
  const int p2 = FindItem(*doc, "P2");
  UnitConversion conversion;
  conversion.factors[kJanuary2022] = 2.5;
  doc->GetItem(p2)->conversionRows.Write()[1] = conversion;
  doc->ProjectSettings().UnitsIndex = 1;
  BuildWaterfallCache(*doc, kJanuary2022, kJune2022, false, 2);
  EXPECT_EQ(cache.leadReads, 2) << "a units change re-factors, it does not read";
  EXPECT_EQ(cache.unitsStamp, 1);
  const auto& cell = cache.leads.at(1).at(p2).at({kJanuary2022, kDecember2021});
  EXPECT_EQ(cell.factor, 2.5);
  doc->ProjectSettings().UnitsIndex = 0;
  BuildWaterfallCache(*doc, kJanuary2022, kJune2022, false, 2);
  EXPECT_EQ(cache.leads.at(1).at(p2).at({kJanuary2022, kDecember2021}).factor, 1.0);
  EXPECT_EQ(cache.leadReads, 2);

  InvalidateWaterfallCache(*doc);
  EXPECT_TRUE(cache.Empty());
  EXPECT_EQ(doc->Outputs().WaterfallFirst(), -1);
}

TEST_P(ZeltWaterfallCacheTest, AHundredLeadTimesAndAMissingUnitsFactor) {
  auto doc = ReadForecastAndExport();
  WaterfallCache& cache = BuildWaterfallCache(*doc, kJanuary2022, kJune2022, false, 100);
  EXPECT_EQ(cache.leadReads, 100) << "one query per lead time, none per item or period";
  EXPECT_EQ(CellCount(cache), 2u * 6u) << "the one origin reaches six lead times";
  // Units the item has no factor for: its cells carry the missing factor, not a number.
  doc->Options().AllowSparseConv = 0;
  doc->ProjectSettings().UnitsIndex = 2;
  BuildWaterfallCache(*doc, kJanuary2022, kJune2022, false, 100);
  EXPECT_EQ(cache.leadReads, 100);
  const int p1 = FindItem(*doc, "P1");
  for (const auto& [key, cell] : cache.leads.at(1).at(p1)) {
    EXPECT_TRUE(cell.factor == -9999.0 || cell.factor == 1.0) << cell.factor;
  }
}

TEST_P(ZeltWaterfallCacheTest, TheDefaultWindowEndsAtTheOrigin) {
  auto doc = ReadForecastAndExport();
  // A year on: the origin is December 2022, the window the six months before it.
  doc->Calendar().lastYear = 2022;
  WaterfallCache& cache = GetWaterfallCache(*doc, false);
  EXPECT_EQ(doc->Outputs().WaterfallLast(), kDecember2021 + 12);
  EXPECT_EQ(doc->Outputs().WaterfallFirst(), kDecember2021 + 12 - 6 + 1);
  EXPECT_EQ(cache.leadReads, 6);
  EXPECT_EQ(CellCount(cache), 0u) << "nothing archived targets the second half of 2022";
  GetWaterfallCache(*doc, false);
  EXPECT_EQ(cache.leadReads, 6) << "the same window again: no query";
}

TEST_P(ZeltWaterfallCacheTest, AnArchiveWithoutRowsGivesAnEmptyCache) {
  auto doc = ReadSqliteProject(FlatAndRisingSales()); // read, never exported
  if (GetParam() == Engine::PostgreSql) {
    doc = MakeSqliteDocument();
    doc->ProjectSettings().ZELTODBCConnect = connect_;
    doc->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("sales.csv", FlatAndRisingSales())}).sources;
    doc->SetProjectState(kStateScriptDefined);
    OnDataRead(*doc);
  }
  WaterfallCache& cache = BuildWaterfallCache(*doc, kJanuary2022, kJune2022, false, 4);
  EXPECT_EQ(cache.leadReads, 4);
  EXPECT_EQ(CellCount(cache), 0u);
  EXPECT_TRUE(doc->Messages().Entries().empty()) << ::testing::PrintToString(MessageTexts(*doc));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, ZeltWaterfallCacheTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
