// Definitions and helper variables read from tables of the project database, once on SQLite
// and once on the private PostgreSQL server: a definitions table of one row per item and
// name, and a helper table in the input layout, each applied as a file source would be, its
// "_DATE" row giving the period labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/items/item.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/imports/side_data/definition_sources.h"
#include "app/document/imports/side_data/helper_sources.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/document/imports/side_data/definition_values.h"

namespace vantrel::testing {
namespace {

class SideDataTableTest : public BothEnginesProjectTest {
 protected:
  SideDataTableTest() { RunAsBatch(true); }

  static void Execute(CScriptDoc& doc, const std::string& sql) {
    ASSERT_TRUE(data::ExecuteSql(Connection(doc), sql, true)) << sql;
  }
  static DataSourceDef TableSource(DataSourceSlot slot, const std::string& table) {
    DataSourceDef source;
    source.Slot = SlotCode(slot);
    source.Path = table;
    source.IsODBC = true;
    return source;
  }
  static double Definition(CScriptDoc& doc, const std::string& item, const std::string& name) {
    return DefinitionOf(doc, FindByName(doc, item), name);
  }
};

TEST_P(SideDataTableTest, DefinitionsComeFromATableOfOneRowPerItemAndName) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  Execute(*doc,
          "CREATE TABLE DefSource (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), Description VARCHAR(40), "
          "NumValue DOUBLE PRECISION)");
  Execute(*doc,
          "INSERT INTO DefSource VALUES ('NORTH', 'P1', 'LEADTIME', 3), ('NORTH', 'P1', 'WEIGHT', 5), "
          "('NORTH', 'P2', 'WEIGHT', 2.5)");
  ASSERT_TRUE(ImportTimeSeriesConversions(*doc, {TableSource(DataSourceSlot::Definitions, "DefSource")},
                                          CollectSideDataRecords(*doc), SlotCode(DataSourceSlot::Definitions),
                                          false))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Definition(*doc, "P1", "LEADTIME"), 3.0);
  EXPECT_EQ(Definition(*doc, "P1", "WEIGHT"), 5.0);
  EXPECT_EQ(Definition(*doc, "P2", "WEIGHT"), 2.5);

  // A table that is not there is reported and leaves the definitions as they were.
  EXPECT_FALSE(ImportTimeSeriesConversions(*doc, {TableSource(DataSourceSlot::Definitions, "NoSuchTable")},
                                           CollectSideDataRecords(*doc),
                                           SlotCode(DataSourceSlot::Definitions), false));
  EXPECT_TRUE(HasMessage(*doc, "NoSuchTable")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Definition(*doc, "P1", "LEADTIME"), 3.0);
}

TEST_P(SideDataTableTest, HelpersComeFromATableInTheInputLayout) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  Execute(*doc,
          "CREATE TABLE HelperSource (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), Description VARCHAR(40), "
          "Hist_Year INTEGER, Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value DOUBLE PRECISION)");
  Execute(*doc,
          "INSERT INTO HelperSource VALUES ('RAIN', 'NULL', 'rain', 2020, 1, 12, 12, 5), "
          "('RAIN', 'NULL', 'rain', 2020, 2, 12, 12, 6), ('RAIN', 'NULL', 'rain', 2020, 3, 12, 12, 7)");
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {TableSource(DataSourceSlot::Helpers, "HelperSource")}), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  const CItem* rain = FindHelper(*doc, "RAIN");
  ASSERT_NE(rain, nullptr) << ::testing::PrintToString(MessageTexts(*doc));
  InputItemRecord record;
  rain->GetSeriesData(record, true, false);
  std::vector<double> values;
  for (const auto& [period, value] : record.values) values.push_back(value);
  EXPECT_EQ(values, (std::vector<double>{5, 6, 7}));
}

// With the project's own date labels on, the "_DATE" row of a helper table gives the period
// labels: a date value (2024-01-01 as a day number) is written as the monthly label, not as
// the number; the row leaves no helper behind.
TEST_P(SideDataTableTest, TheDateRowOfAHelperTableGivesThePeriodLabels) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  doc->Options().UserDateLabels = 1;
  doc->Options().GenericDates = 0;
  Execute(*doc,
          "CREATE TABLE DatedHelpers (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), Description VARCHAR(40), "
          "Hist_Year INTEGER, Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value DOUBLE PRECISION)");
  constexpr double kFirstOf2024 = 45292; // days since 30 December 1899
  Execute(
      *doc,
      "INSERT INTO DatedHelpers VALUES ('_DATE', 'NULL', 'dates', 2020, 1, 12, 12, " +
          std::to_string(kFirstOf2024) +
          "), ('RAIN', 'NULL', 'rain', 2020, 1, 12, 12, 5), ('RAIN', 'NULL', 'rain', 2020, 2, 12, 12, 6)");
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {TableSource(DataSourceSlot::Helpers, "DatedHelpers")}), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->ProjectSettings().UseHelperDateLabels, 1);
  EXPECT_EQ(GetPeriodLabel(*doc, 2020 * 12 + 1), "2024-Jan");
  EXPECT_EQ(FindHelper(*doc, "_DATE"), nullptr);
  EXPECT_NE(FindHelper(*doc, "RAIN"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, SideDataTableTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
