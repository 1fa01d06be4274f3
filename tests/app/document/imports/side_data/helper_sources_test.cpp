// Helper variables from their sources on the real document and its SQLite project database:
// duplicates (also in another letter case) abandon the import with the helpers as they were,
// series of another periodicity are refused one by one, text values become event codes, and
// items that use a helper are marked for a new forecast.
#include "app/document/imports/side_data/helper_sources.h"

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/side_data/modifier_tables.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class HelperImportTest : public SqliteProjectTest {
 protected:
  HelperImportTest() { RunAsBatch(true); } // no questions: the helpers of the kind are replaced

  static DataSourceDef Source(const std::string& path) {
    DataSourceDef source;
    source.Slot = SlotCode(DataSourceSlot::Helpers);
    source.Path = path;
    return source;
  }
  // A monthly helper file with one series of three months from January 2020.
  std::string Monthly(const std::string& file, const std::string& name, const std::string& values = "5,6,7") {
    return WriteCsv(file, "DESCRIPTION,2020-Jan,2020-Feb,2020-Mar\n" + name + "," + values + "\n");
  }
};

TEST_F(HelperImportTest, DuplicateNamesAbandonTheImportAndTheHelpersStay) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {Source(Monthly("rain.csv", "RAIN"))}), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_NE(FindHelper(*doc, "RAIN"), nullptr);
  const std::vector<std::pair<std::string, std::string>> duplicates = {{"SUN", "SUN"}, {"Snow", "SNOW"}};
  for (const auto& [first, second] : duplicates) {
    SCOPED_TRACE(first + " " + second);
    const int result =
        ImportHelperVariables(*doc, 2, {Source(Monthly("a.csv", first)), Source(Monthly("b.csv", second))});
    EXPECT_EQ(result, -1);
    EXPECT_NE(FindHelper(*doc, "RAIN"), nullptr) << "the helpers before the import stay";
    EXPECT_EQ(FindHelper(*doc, first), nullptr);
  }
  // An unreadable source abandons it too.
  EXPECT_EQ(ImportHelperVariables(*doc, 2, {Source((input_ / "absent.csv").string())}), -1);
  EXPECT_NE(FindHelper(*doc, "RAIN"), nullptr);
}

// A collaboration child keeps the helpers its parent gave it when the others are replaced.
TEST_F(HelperImportTest, ACollaborationChildKeepsItsParentsHelpers) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_EQ(ImportHelperVariables(
                *doc, 2, {Source(Monthly("two.csv", "RAIN", "5,6,7")), Source(Monthly("sun.csv", "SUN"))}),
            2)
      << ::testing::PrintToString(MessageTexts(*doc));
  doc->ProjectSettings().ProjCollabType = 1;
  doc->Definition().KeepSeriesNames({"RAIN"}, {});
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {Source(Monthly("snow.csv", "SNOW"))}), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_NE(FindHelper(*doc, "SNOW"), nullptr);
  EXPECT_EQ(FindHelper(*doc, "SUN"), nullptr) << "a helper of the child's own is replaced";
  const CItem* rain = FindHelper(*doc, "RAIN");
  ASSERT_NE(rain, nullptr) << "the parent's helper stays";
  InputItemRecord record;
  rain->GetSeriesData(record, true, false);
  std::vector<double> values;
  for (const auto& [period, value] : record.values) values.push_back(value);
  EXPECT_EQ(values, (std::vector<double>{5, 6, 7})) << "with its values";
}

// Wide tables and awkward names: a helper of 10,000 months (most of them after the project),
// and a name holding a double quote.
TEST_F(HelperImportTest, WideTablesAndQuotedNamesAreImported) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  std::string heading = "DESCRIPTION";
  std::string values = "WIDE";
  const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 0; m < 10000; ++m) {
    heading += "," + std::to_string(2020 + m / 12) + "-" + months[m % 12];
    values += "," + std::to_string(m % 10);
  }
  const std::string wide = WriteCsv("wide.csv", heading + "\n" + values + "\n");
  const std::string quoted = WriteCsv("quoted.csv", "DESCRIPTION,2020-Jan,2020-Feb\n\"12\"\" PIPE\",1,2\n");
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {Source(wide), Source(quoted)}), 2)
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_NE(FindHelper(*doc, "WIDE"), nullptr);
  EXPECT_NE(FindHelper(*doc, "12\" PIPE"), nullptr) << ::testing::PrintToString(MessageTexts(*doc));
}

TEST_F(HelperImportTest, AnotherPeriodicityIsRefusedOneSeriesAtATime) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const std::string weekly =
      WriteCsv("weekly.csv", "Item,DESCRIPTION,Year,Period,PPY,PPC,P1,P2\nWEEKLY,w,2020,1,52,52,1,2\n");
  const int result = ImportHelperVariables(*doc, 2, {Source(weekly), Source(Monthly("rain.csv", "RAIN"))});
  EXPECT_GE(result, 1) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_NE(FindHelper(*doc, "RAIN"), nullptr);
  EXPECT_EQ(FindHelper(*doc, "WEEKLY"), nullptr);
  EXPECT_TRUE(HasMessage(*doc, "contains variables with different periodicities"))
      << ::testing::PrintToString(MessageTexts(*doc));
}

TEST_F(HelperImportTest, EventCodesAreMergedAndTheItemsThatUseTheHelperAreForecastAgain) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {Source(Monthly("promo.csv", "PROMO", "Sale,0,Sale"))}), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  bool sale = false;
  for (const auto& [code, description] : doc->ProjectSettings().eventCodes)
    sale = sale || description == "Sale";
  EXPECT_TRUE(sale) << "the text value is an event code";
  ASSERT_EQ(ApplyModifierMap(*doc, false, {{{"NORTH", "P1"}, "\\EVENT=PROMO"}}, nullptr, nullptr), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc));
  ASSERT_FALSE(doc->GetItem(FindByName(*doc, "P1"))->bForecastPending);
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {Source(Monthly("promo2.csv", "PROMO", "0,Sale,0"))}), 1);
  EXPECT_TRUE(doc->GetItem(FindByName(*doc, "P1"))->bForecastPending);
  EXPECT_FALSE(doc->GetItem(FindByName(*doc, "P2"))->bForecastPending) << "P2 names no helper";
}

// A stored helper whose rows the project database will not delete stays in the project when
// the import replaces the helpers of its kind, and is named; the other series come in.
TEST_F(HelperImportTest, AHelperWhoseStoredRowsCannotBeRemovedIsKeptAndNamed) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {Source(Monthly("rain.csv", "RAIN"))}), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  const std::string helpers = Db(*doc).SqlTableName(data::zelt::kHelpers);
  const std::string rainRows = "SELECT COUNT(*) FROM " + helpers + " WHERE HelperName = 'RAIN'";
  ASSERT_EQ(Number(*doc, rainRows), 1.0);
  ASSERT_TRUE(Db(*doc).ExecuteSql(
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON " + helpers + " BEGIN SELECT RAISE(ABORT, 'kept'); END",
      true));

  ASSERT_EQ(ImportHelperVariables(*doc, 2, {Source(Monthly("sun.csv", "SUN"))}), 1);
  EXPECT_NE(FindHelper(*doc, "SUN"), nullptr);
  EXPECT_NE(FindHelper(*doc, "RAIN"), nullptr) << "its stored rows are still there";
  EXPECT_EQ(Number(*doc, rainRows), 1.0);
  EXPECT_TRUE(HasMessage(*doc, "the helper variable RAIN was kept"))
      << ::testing::PrintToString(MessageTexts(*doc));

  ASSERT_TRUE(Db(*doc).ExecuteSql("DROP TRIGGER refuse_delete", true));
  ASSERT_EQ(ImportHelperVariables(*doc, 2, {Source(Monthly("snow.csv", "SNOW"))}), 1);
  EXPECT_EQ(FindHelper(*doc, "RAIN"), nullptr);
  EXPECT_EQ(Number(*doc, rainRows), 0.0);
}

} // namespace
} // namespace vantrel::testing
