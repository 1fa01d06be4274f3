// The numeric output in the transaction layout written from the real document into a table
// of its project database, on SQLite and on the private PostgreSQL server, with every
// optional column of the layout: P1 holds 10 every month of 2020 and 2021 and forecasts 10,
// P2 counts 1 .. 24 (a history total of 300); each item gets a row from January 2020 to
// June 2022, 30 rows.
#include <gtest/gtest.h>

#include <string>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

class NumericOutputWriterTableTest : public BothEnginesProjectTest {};

TEST_P(NumericOutputWriterTableTest, EveryColumnOfTheItemsReachesTheTable) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  doc->Options().NumericOutputSettings = ReportOptions{}; // every column shown
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  ASSERT_TRUE(Db(*doc).NumericOutput().WriteNumericOutput("nout", {p1, p2}, 0, nullptr))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM nout"), 60.0);
  EXPECT_EQ(Number(*doc, "SELECT SUM(Hist_Value) FROM nout WHERE ItemId1 = 'P2'"), 300.0);
  EXPECT_EQ(Number(*doc, "SELECT SUM(Hist_FC_Value) FROM nout WHERE ItemId1 = 'P1'"), 300.0);
  EXPECT_NEAR(Number(*doc, "SELECT SUM(FC_Value) FROM nout WHERE ItemId1 = 'P1'"), 60.0, 1e-6);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM nout WHERE FC_Value IS NULL"), 48.0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM nout WHERE Description = 'rising'"), 30.0);
  EXPECT_EQ(Number(*doc, "SELECT MIN(FC_Year * 100 + FC_Period) FROM nout"), 202001.0);
  EXPECT_EQ(Number(*doc, "SELECT MAX(FC_Year * 100 + FC_Period) FROM nout"), 202206.0);

  // A second output replaces the table's rows (DropOutputTable is on).
  doc->Options().DropOutputTable = 1;
  ASSERT_TRUE(Db(*doc).NumericOutput().WriteNumericOutput("nout", {p2}, 0, nullptr));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM nout"), 30.0);
}

// A negative forecast precision stores whole units, as the numeric output file shows them,
// not tens: P1's January 2022 forecast set to 1234.5678.
TEST_P(NumericOutputWriterTableTest, ANegativePrecisionStoresWholeUnits) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  doc->Options().NumericOutputSettings.PrecisionForecast = -1;
  const int p1 = FindByName(*doc, "P1");
  CItem& item = *doc->GetItem(p1);
  ASSERT_EQ(item.GetFirstForecastPeriod(), 2022 * 12 + 1);
  item.SetSeriesValue(kSeriesAdjusted, item.GetFirstForecastPeriod(), 1234.5678, false);
  ASSERT_TRUE(Db(*doc).NumericOutput().WriteNumericOutput("nout", {p1}, 0, nullptr))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Number(*doc, "SELECT FC_Value FROM nout WHERE FC_Year = 2022 AND FC_Period = 1"), 1235.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, NumericOutputWriterTableTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
