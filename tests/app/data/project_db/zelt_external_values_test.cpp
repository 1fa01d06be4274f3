// The row values archived per forecast origin, on SQLite (foreign keys enforced) and
// PostgreSQL beside two other projects: the archive flag decides whether a type loses its
// values of the origin only or of every origin, the values read back as written, and a
// failed write keeps the stored values and the pending flag.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

constexpr int kExternalRows = 3;
constexpr int kExplanatoryRows = 13;
constexpr int kConversionRows = 2;
constexpr int kOrigin = 24288;
constexpr int kLaterOrigin = 24300;

class ZeltExternalValuesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kOrigin, "Exporting external types", true));
    // Project A's type and value, which no write of this project may touch.
    Run("INSERT INTO " + Name(zelt::kExtDataTypes) +
        " (ExtDataId, ExportId, ExtDisplay, FCEquiv, Aggregable, Description) VALUES (1, 1, 1, 0, 0, "
        "'PRICE')");
    Run("INSERT INTO " + Name(zelt::kExtDataVal) +
        " (ExtDataId, ExportId, ItemId, Abs_Period, ExtDataValue) VALUES (1, 1, 11, 24289, 99.0)");
    // This project's end item North > Widget with its item row.
    ZeltItemRecord widget;
    widget.levelKeys = {"North", "Widget"};
    widget.archiveItemId = OwnItemRow("Widget");
    doc_.items = {widget};
    doc_.itemCount = 1;
  }
  int OwnItemRow(const std::string& key) {
    const int id = QueryIntValue(Db(), "SELECT MAX(ItemId) FROM " + Name(zelt::kItems)) + 1;
    Run("INSERT INTO " + Name(zelt::kItems) +
            " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active) "
            "VALUES (?, ?, 'North', ?, 'd', 0, 'Y')",
        {std::int64_t{id}, std::int64_t{ZeltDb().ExportId()}, key});
    return id;
  }
  // The project's values of the type named so, at the origin (0: any origin).
  int OwnValues(int valuesTable, const char* idColumn, int typesTable, const std::string& name,
                int origin = 0) {
    return QueryIntValue(
        Db(),
        "SELECT COUNT(*) FROM " + Name(valuesTable) + " v, " + Name(typesTable) + " t, " +
            Name(zelt::kExport) + " e WHERE v." + idColumn + " = t." + idColumn +
            " AND v.ExportId = e.ExportId AND e.ProjectId <> 1 AND t.Description = ?" +
            (origin > 0 ? " AND e.Abs_Period_Orig = " + std::to_string(origin) : std::string()),
        {name});
  }
  int OwnExternal(const std::string& name, int origin = 0) {
    return OwnValues(zelt::kExtDataVal, "ExtDataId", zelt::kExtDataTypes, name, origin);
  }
  void NextOrigin() {
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kLaterOrigin, "Exporting external data", true));
  }

  FakeZeltDbDocument doc_;
};

TEST_P(ZeltExternalValuesTest, TheArchiveFlagDecidesWhichOriginsAreReplaced) {
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(4, {{"PRICE", 1, 0, 0}, {"PROMO", 1, 0, 0}}));
  // PRICE kept per origin, PROMO only as the latest values; UNSTORED has no stored type.
  doc_.archivedRows[kExternalRows] = {{"PRICE", true}, {"PROMO", false}, {"UNSTORED", true}};
  doc_.archivedRowValues[{0, kExternalRows}] = {
      {0, {{24289, 1.5}, {24290, 1e308}}}, {1, {{24289, -9999.0}}}, {2, {{24289, 7.0}}}};
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalDataValues(kOrigin));
  EXPECT_EQ(OwnExternal("PRICE"), 2);
  EXPECT_EQ(OwnExternal("PROMO"), 1);
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataValue = 7"), 0) << "a row without stored type is not written";

  // The next origin: PRICE keeps the first origin's values, PROMO keeps none of them.
  NextOrigin();
  doc_.archivedRowValues[{0, kExternalRows}] = {{0, {{24301, 2.0}}}, {1, {{24301, 3.0}}}};
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalDataValues(kLaterOrigin));
  EXPECT_EQ(OwnExternal("PRICE", kOrigin), 2);
  EXPECT_EQ(OwnExternal("PRICE", kLaterOrigin), 1);
  EXPECT_EQ(OwnExternal("PROMO"), 1);
  EXPECT_EQ(OwnExternal("PROMO", kLaterOrigin), 1);
  // A second write at the same origin replaces that origin's values only.
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalDataValues(kLaterOrigin));
  EXPECT_EQ(OwnExternal("PRICE"), 3);
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = 1 AND ExtDataValue = 99"), 1) << "project A's value stays";

  // Read back: what was written, project A's value not among it.
  ZeltInputReads::InputSeriesMap records;
  ASSERT_TRUE(ZeltDb().InputReads().ReadExternalDataValues(records));
  ASSERT_EQ(records.size(), 2u);
  const std::vector<std::string> price = {"North", "Widget", "PRICE"};
  const std::vector<std::string> promo = {"North", "Widget", "PROMO"};
  ASSERT_EQ(records.count(price), 1u);
  ASSERT_EQ(records.count(promo), 1u);
  EXPECT_EQ(records[price].values, (std::map<int, double>{{24289, 1.5}, {24290, 1e308}, {24301, 2.0}}));
  EXPECT_EQ(records[promo].values, (std::map<int, double>{{24301, 3.0}}));
}

TEST_P(ZeltExternalValuesTest, ValuesThatAreNoNumbersAreLeftOutAndNamedOnce) {
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(11, {{"Rain", 1, 0, 0}}));
  doc_.archivedRows[kExplanatoryRows] = {{"Rain", true}};
  doc_.archivedRowValues[{0, kExplanatoryRows}] = {{0,
                                                    {{24289, std::numeric_limits<double>::quiet_NaN()},
                                                     {24290, std::numeric_limits<double>::infinity()},
                                                     {24291, -std::numeric_limits<double>::infinity()},
                                                     {24292, 0.25}}}};
  ASSERT_TRUE(ZeltDb().InputReads().ExportExplanatoryValues(kOrigin));
  ZeltInputReads::InputSeriesMap records;
  ASSERT_TRUE(ZeltDb().InputReads().ReadExplanatoryValues(records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records.begin()->second.values, (std::map<int, double>{{24292, 0.25}}));
  int named = 0;
  for (const auto& [item, text] : doc_.itemMessages) named += text.find("3 value(s)") != std::string::npos;
  EXPECT_EQ(named, 1);
}

TEST_P(ZeltExternalValuesTest, OnlyConversionRowsWithTheArchiveFlagAreWritten) {
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(3, {{"Cases", 0, 0, 0}, {"Pallets", 0, 0, 0}}));
  doc_.archivedRows[kConversionRows] = {{"Cases", true}, {"Pallets", false}};
  doc_.archivedRowValues[{0, kConversionRows}] = {{0, {{24289, 12.0}}}, {1, {{24289, 480.0}}}};
  ASSERT_TRUE(ZeltDb().InputReads().ExportConversionValues(kOrigin));
  EXPECT_EQ(Count(zelt::kTSConversionVal, "TSConvValue = 12"), 1);
  EXPECT_EQ(Count(zelt::kTSConversionVal, "TSConvValue = 480"), 0);
}

TEST_P(ZeltExternalValuesTest, AFailedWriteKeepsTheStoredValuesAndThePendingFlag) {
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(4, {{"PRICE", 1, 0, 0}}));
  doc_.archivedRows[kExternalRows] = {{"PRICE", false}};
  doc_.archivedRowValues[{0, kExternalRows}] = {{0, {{24289, 5.0}, {24290, 6.0}}}};
  ZeltDb().Pending().Set(PendingArea::ExternalData);
  ASSERT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::ExternalData, kOrigin, 2024, 0));
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::ExternalData));
  ASSERT_EQ(OwnExternal("PRICE"), 2);

  // The values table now refuses values of 100 and more: the second value of the next
  // write fails after the first went in and after the old values were deleted.
  const std::string table = Name(zelt::kExtDataVal);
  Run("CREATE TABLE kept_values AS SELECT * FROM " + table);
  Run("DROP TABLE " + table + (GetParam() == TestBackend::PostgreSql ? " CASCADE" : ""));
  Run("CREATE TABLE " + table +
      " (ExtDataId INTEGER, ExportId INTEGER, ItemId INTEGER, Abs_Period INTEGER, "
      "ExtDataValue DOUBLE PRECISION CHECK (ExtDataValue < 100))");
  Run("INSERT INTO " + table + " SELECT * FROM kept_values");
  NextOrigin();
  doc_.archivedRowValues[{0, kExternalRows}] = {{0, {{24301, 1.0}, {24302, 1000.0}}}};
  ZeltDb().Pending().Set(PendingArea::ExternalData);
  EXPECT_FALSE(ZeltDb().Exports().ExportArea(PendingArea::ExternalData, kLaterOrigin, 2025, 0));
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::ExternalData));
  EXPECT_EQ(OwnExternal("PRICE", kOrigin), 2) << "the delete went back with the failed inserts";
  EXPECT_EQ(OwnExternal("PRICE", kLaterOrigin), 0);
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = 1 AND ExtDataValue = 99"), 1);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltExternalValuesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
