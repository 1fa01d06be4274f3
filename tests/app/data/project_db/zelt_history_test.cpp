// History, corrected history and integer forecasts on SQLite (foreign keys enforced) and
// PostgreSQL, with the two-project fixture: rows, units, batches, failures and origins.
#include <gtest/gtest.h>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_history_export.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// The fixture document with the per-period values the exports read.
struct ValuesDocument : FakeZeltDbDocument {
  std::vector<int> endItems;
  std::vector<ZeltItemValues> values;
  std::map<std::pair<int, int>, double> factors; // (index, period) -> factor; 1 elsewhere
  int lastHistoric = 24288;
  int horizon = 0;
  int batchSize = 4000;
  int origin = 24288;

  std::vector<int> EndItems() const override { return endItems; }
  ZeltItemValues ItemValues(int index) const override { return values.at(static_cast<std::size_t>(index)); }
  double UnitFactor(int index, int period) const override {
    const auto found = factors.find({index, period});
    return found == factors.end() ? 1.0 : found->second;
  }
  int LastHistoricPeriod() const override { return lastHistoric; }
  int ForecastHorizon() const override { return horizon; }
  int MaxBatchTransItems() const override { return batchSize; }
  int ForecastOrigin() const override { return origin; }
  unsigned threads = 1;
  unsigned WorkerThreads() const override { return threads; }
};

class ZeltHistoryTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
  }
  // Monthly end items North / W<n>, history from period 1 of 2020.
  void AddItems(int count, std::size_t historyLength) {
    for (int n = 0; n < count; ++n) {
      ZeltItemRecord item;
      item.levelKeys = {"North", "W" + std::to_string(n)};
      item.startYear = 2020;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      item.historyLength = static_cast<int>(historyLength);
      doc_.endItems.push_back(static_cast<int>(doc_.items.size()));
      doc_.items.push_back(item);
      ZeltItemValues values;
      for (std::size_t k = 0; k < historyLength; ++k) values.history.push_back(static_cast<double>(k) + 0.25);
      doc_.values.push_back(values);
    }
    doc_.itemCount = static_cast<int>(doc_.items.size());
  }
  double Value(const std::string& sql) { return ZeltDb().QueryDouble(sql); }
  // Commits that showed their status text: one per batch transaction.
  int Commits() const {
    int count = 0;
    for (const auto& text : doc_.statusTexts) count += text == "<restored>" ? 0 : 1;
    return count;
  }
  // Export records of the project at an origin; the first is current afterwards.
  void StartExport(int origin) {
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(origin, "Exporting history", true));
  }

  ValuesDocument doc_;
};

TEST_P(ZeltHistoryTest, HistoryIsReplacedPerItemInCurrentUnits) {
  AddItems(2, 42); // periods 24241 .. 24282, past the item's series nothing is written
  doc_.values[0].history[1] = -9999.0;
  doc_.factors[{0, 24241}] = 2.0;
  doc_.factors[{0, 24242}] = 3.0;     // a missing value stays missing in any unit
  doc_.factors[{0, 24243}] = -9999.0; // no factor: missing whatever the value
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  const int id = doc_.items[0].archiveItemId;
  ASSERT_GT(id, 21);
  const std::string item = "ItemId = " + std::to_string(id);
  EXPECT_EQ(Count(zelt::kHistory, item), 42);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT MIN(Abs_Period) FROM " + Name(zelt::kHistory) + " WHERE " + item),
            24241);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT MAX(Abs_Period) FROM " + Name(zelt::kHistory) + " WHERE " + item),
            24282);
  const std::string at =
      "SELECT Hist_Value FROM " + Name(zelt::kHistory) + " WHERE " + item + " AND Abs_Period = ";
  EXPECT_DOUBLE_EQ(Value(at + "24241"), 0.5);
  EXPECT_DOUBLE_EQ(Value(at + "24242"), -9999.0);
  EXPECT_DOUBLE_EQ(Value(at + "24243"), -9999.0);
  EXPECT_DOUBLE_EQ(Value(at + "24244"), 3.25);
  // A second export replaces the item's rows under the new export record.
  doc_.values[0].history.resize(10);
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(Count(zelt::kHistory, item), 10);
  EXPECT_EQ(Count(zelt::kHistory, item + " AND ExportId = " + std::to_string(ZeltDb().ExportId())), 10);
  EXPECT_EQ(RowsOfProject(zelt::kHistory, kProjectB), 2) << "the other project's history stays";
}

TEST_P(ZeltHistoryTest, BatchesCommitSeparatelyAndAFailedBatchFails) {
  AddItems(5, 1);
  doc_.batchSize = 2;
  StartExport(24288);
  doc_.statusTexts.clear();
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(Commits(), 3) << "5 items in batches of 2";
  // Item 4's archive id names no item row: its batch fails and is rolled back, the
  // batches before it stay and the export reports the failure.
  doc_.items[4].archiveItemId = 999;
  doc_.values[0].history[0] = 7.0;
  ASSERT_FALSE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_DOUBLE_EQ(Value("SELECT Hist_Value FROM " + Name(zelt::kHistory) +
                         " WHERE ItemId = " + std::to_string(doc_.items[0].archiveItemId)),
                   7.0);
  EXPECT_EQ(Count(zelt::kHistory, "ItemId = 999"), 0);
  EXPECT_FALSE(prompt_->Messages().empty());
}

// An export into a table that holds no row has nothing to delete and sends no delete; once
// the table holds rows, the next export deletes the items' rows before it writes theirs.
TEST_P(ZeltHistoryTest, AnExportIntoAnEmptyTableDeletesNothingAndTheNextReplacesItsRows) {
  AddItems(5, 3);
  doc_.batchSize = 2;
  Run("DELETE FROM " + Name(zelt::kHistory));
  Refuse("DELETE", zelt::kHistory, true);
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(Count(zelt::kHistory), 15) << "every batch's rows";
  EXPECT_FALSE(ZeltDb().HistoryExport().ExportHistory()) << "the refused delete fails the export";
  EXPECT_EQ(Count(zelt::kHistory), 15);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltHistoryTest, LongSeriesSpanSeveralStatementsAndFailWhole) {
  // 250 periods: full statements of rows and a shorter last one.
  AddItems(2, 250);
  for (auto& item : doc_.items) item.startYear = 2003; // 2003/1 .. 2023/10
  doc_.batchSize = 1;
  StartExport(24288);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
    EXPECT_EQ(Count(zelt::kHistory, "ItemId = " + std::to_string(doc_.items[1].archiveItemId)), 250);
  }
  const std::string first = std::to_string(doc_.items[0].archiveItemId);
  for (const int k : {0, 99, 100, 199, 200, 249}) {
    EXPECT_DOUBLE_EQ(Value("SELECT Hist_Value FROM " + Name(zelt::kHistory) + " WHERE ItemId = " + first +
                           " AND Abs_Period = " + std::to_string(24037 + k)),
                     k + 0.25);
  }
  // A failing full statement fails its batch; the other item's rows stay as they were.
  doc_.items[1].archiveItemId = 999;
  ASSERT_FALSE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(Count(zelt::kHistory, "ItemId = " + first), 250);
  EXPECT_EQ(Count(zelt::kHistory, "ItemId = 999"), 0);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltHistoryTest, ARowFailingInsideTheStatementsRollsBackItsWholeBatch) {
  // 300 periods of two items in one batch: several statements of rows on either system.
  AddItems(2, 300);
  for (auto& item : doc_.items) item.startYear = 1999; // 1999/1 .. 2023/12
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  const std::string first = std::to_string(doc_.items[0].archiveItemId);
  const std::string second = std::to_string(doc_.items[1].archiveItemId);
  ASSERT_EQ(Count(zelt::kHistory, "ItemId = " + second), 300);
  // The second item's row 250 repeats its row 3's value, which a unique index refuses.
  Run("CREATE UNIQUE INDEX Test_Unique_Value ON " + Name(zelt::kHistory) + " (ItemId, Hist_Value)");
  doc_.values[0].history[0] = 77.0;
  doc_.values[1].history[250] = doc_.values[1].history[3];
  const std::size_t messagesBefore = prompt_->Messages().size();
  EXPECT_FALSE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_GT(prompt_->Messages().size(), messagesBefore) << "the failure is reported";
  // Nothing of the batch stays: the old rows of both items are there, as they were.
  EXPECT_EQ(Count(zelt::kHistory, "ItemId = " + first), 300);
  EXPECT_EQ(Count(zelt::kHistory, "ItemId = " + second), 300);
  EXPECT_EQ(Count(zelt::kHistory, "Hist_Value = 77"), 0);
  EXPECT_DOUBLE_EQ(Value("SELECT Hist_Value FROM " + Name(zelt::kHistory) + " WHERE ItemId = " + first +
                         " AND Abs_Period = 23989"),
                   0.25);
}

// The rows worked out on 8 threads are the rows of 1 thread, added in the same order: 300
// items (several blocks of the threads) of 30 periods with item- and period-dependent units.
TEST_P(ZeltHistoryTest, TheRowsAreTheSameOnOneAndOnEightThreads) {
  AddItems(300, 30);
  for (int index = 0; index < 300; ++index) {
    doc_.values[static_cast<std::size_t>(index)].history[static_cast<std::size_t>(index % 30)] = index * 1.5;
    doc_.factors[{index, 24241 + index % 30}] = 1.0 + index % 7;
  }
  // Rows in the order they went in (SQLite numbers them so), else by item and period.
  const std::string order = IsSQLite() ? "rowid" : "ItemId, Abs_Period";
  const auto written = [&] {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT ItemId, Abs_Period, Hist_Value FROM " + Name(zelt::kHistory) +
                                  " WHERE ExportId = " + std::to_string(ZeltDb().ExportId()) + " ORDER BY " +
                                  order,
                              true));
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      rows.push_back(std::to_string(query.GetInt(row, 0)) + " " + std::to_string(query.GetInt(row, 1)) + " " +
                     std::to_string(query.GetDouble(row, 2)));
    return rows;
  };
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  const std::vector<std::string> one = written();
  ASSERT_EQ(one.size(), 9000U);
  doc_.threads = 8;
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(written(), one);
  // Item 7: its period 7 holds 7 x 1.5 in units of factor 1 + 7 % 7 = 1; item 8's period 8
  // holds 12 in units of factor 2.
  const std::string at = "SELECT Hist_Value FROM " + Name(zelt::kHistory) + " WHERE Abs_Period = ";
  EXPECT_DOUBLE_EQ(Value(at + "24248 AND ItemId = " + std::to_string(doc_.items[7].archiveItemId)), 10.5);
  EXPECT_DOUBLE_EQ(Value(at + "24249 AND ItemId = " + std::to_string(doc_.items[8].archiveItemId)), 24.0);
}

// On 8 threads too a row the database refuses fails the export and rolls back its batch.
TEST_P(ZeltHistoryTest, ARefusedRowOnEightThreadsFailsTheWholeBatch) {
  AddItems(200, 12);
  doc_.threads = 8;
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  ASSERT_EQ(Count(zelt::kHistory), 4 + 2400);
  // Item 150's archive id names no item row.
  doc_.items[150].archiveItemId = 999;
  doc_.values[0].history[0] = 77.0;
  const std::size_t messagesBefore = prompt_->Messages().size();
  EXPECT_FALSE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_GT(prompt_->Messages().size(), messagesBefore) << "the failure is reported";
  EXPECT_EQ(Count(zelt::kHistory, "Hist_Value = 77"), 0) << "the batch's rows before it are rolled back";
  EXPECT_EQ(Count(zelt::kHistory, "ItemId = 999"), 0);
  EXPECT_EQ(Count(zelt::kHistory), 4 + 2400);
}

// On PostgreSQL, with several worker threads and several batches, the batches go over
// connections of their own and commit in order: the rows, the batches kept when one fails
// and the messages are those one thread leaves. A trigger records which server process
// wrote each history statement, to show the batches did not go over the project's own
// connection.
TEST_P(ZeltHistoryTest, BatchesOverSeveralConnectionsLeaveWhatOneConnectionLeaves) {
  AddItems(9, 5);
  for (int index = 0; index < 9; ++index)
    doc_.values[static_cast<std::size_t>(index)].history[2] = index * 1.5;
  doc_.batchSize = 2; // five batches
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory()) << "the items' rows are made";
  const int item5 = doc_.items[5].archiveItemId;
  // The server process of the project's connection.
  const int project = IsSQLite() ? 0 : RecordWriters(zelt::kHistory);
  // Each item's rows as (item, period, value, written by the export just run).
  const auto rows = [&] {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT ItemId, Abs_Period, Hist_Value, ExportId FROM " + Name(zelt::kHistory) +
                                  " ORDER BY ItemId, Abs_Period",
                              true));
    std::vector<std::string> held;
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      held.push_back(std::to_string(query.GetInt(row, 0)) + " " + std::to_string(query.GetInt(row, 1)) + " " +
                     std::to_string(query.GetDouble(row, 2)) +
                     (query.GetInt(row, 3) == ZeltDb().ExportId() ? " new" : " old"));
    return held;
  };
  struct Result {
    bool written = false;
    std::vector<std::string> rows;
    std::vector<std::string> messages;
  };
  // An export on the threads after one that rewrote every item; item 5's archive id names
  // no item row when `failing`, so its batch (the third) is refused.
  const auto exportOn = [&](unsigned threads, bool failing) {
    doc_.threads = 1;
    doc_.items[5].archiveItemId = item5;
    StartExport(24288);
    EXPECT_TRUE(ZeltDb().HistoryExport().ExportHistory());
    if (!IsSQLite()) Run("DELETE FROM writers");
    doc_.threads = threads;
    if (failing) doc_.items[5].archiveItemId = 999;
    StartExport(24288);
    const std::size_t before = Messages().size();
    Result result;
    result.written = ZeltDb().HistoryExport().ExportHistory();
    result.rows = rows();
    result.messages = MessagesAfter(before);
    return result;
  };
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "a batch fails" : "every batch is written");
    const Result one = exportOn(1, failing);
    if (!IsSQLite()) {
      EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM writers WHERE pid <> ?", {std::int64_t{project}}),
                0);
    }
    const Result four = exportOn(4, failing);
    EXPECT_EQ(four.written, !failing);
    EXPECT_EQ(four.written, one.written);
    EXPECT_EQ(four.rows, one.rows);
    EXPECT_EQ(four.messages, one.messages);
    EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
    if (!IsSQLite()) {
      EXPECT_GT(Count(zelt::kHistory), 0);
      EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM writers WHERE pid = ?", {std::int64_t{project}}), 0)
          << "no batch went over the project's connection";
      EXPECT_GE(QueryIntValue(Db(), "SELECT COUNT(*) FROM writers", {}), failing ? 2 : 5);
    }
  }
  // After the failure: the first two batches (items 0 to 3) hold the new rows, the rest
  // their old ones, and the refusal and the rollback are told once each.
  const Result failed = exportOn(4, true);
  int fresh = 0;
  for (const std::string& row : failed.rows) fresh += row.ends_with(" new") ? 1 : 0;
  EXPECT_EQ(fresh, 4 * 5);
  ASSERT_EQ(failed.messages.size(), 2U);
  EXPECT_EQ(failed.messages[1], Message(platform::kIdsExportRolledBack, {Name(zelt::kHistory)}));
  if (!IsSQLite()) {
    EXPECT_NE(failed.messages[0].find("fk_zelt_history_itemid"), std::string::npos);
  }
}

TEST_P(ZeltHistoryTest, AnOuterTransactionHoldsEveryBatch) {
  AddItems(3, 2);
  doc_.batchSize = 1;
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().BeginTransaction("Begin export history"));
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_EQ(ZeltDb().TransactionDepth(), 1) << "the caller commits";
  ZeltDb().RollbackTable(zelt::kHistory);
  EXPECT_EQ(Count(zelt::kHistory), 4) << "only the seeded rows";
}

TEST_P(ZeltHistoryTest, WithoutEndItemsNothingIsWrittenAndNothingFails) {
  StartExport(24288);
  EXPECT_TRUE(ZeltDb().HistoryExport().ExportHistory());
  EXPECT_TRUE(ZeltDb().HistoryExport().ExportIntForecasts(24288));
  EXPECT_EQ(Count(zelt::kHistory), 4);
}

TEST_P(ZeltHistoryTest, CorrectedHistoryIsReplacedPerOriginInTheProject) {
  AddItems(2, 24);
  doc_.lastHistoric = 24264;
  doc_.values[0].fitOffset = 2;
  doc_.values[0].fitLength = 20;
  doc_.values[0].correctedValues = {
      {24242, 9.0}, {24243, 4.0}, {24250, 5.0}}; // 24242 is before the fit window
  doc_.factors[{0, 24250}] = 10.0;
  // The other project holds a corrected row at the same origin.
  Run("INSERT INTO " + Name(zelt::kOutliers) +
      " (ItemId, ExportId, Abs_Period, Corr_Value) VALUES (21, 2, 24250, 1)");
  Run("UPDATE " + Name(zelt::kExport) + " SET Abs_Period_Orig = 24264");
  StartExport(24264);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(ZeltDb().HistoryExport().ExportCorrectedHistory(24264));
    EXPECT_EQ(ZeltDb().HistoryExport().CountRowsForOrigin(zelt::kOutliers, 24264), 2);
  }
  EXPECT_DOUBLE_EQ(
      Value("SELECT Corr_Value FROM " + Name(zelt::kOutliers) +
            " WHERE Abs_Period = 24250 AND ItemId = " + std::to_string(doc_.items[0].archiveItemId)),
      50.0);
  EXPECT_EQ(Count(zelt::kOutliers, "ItemId = 21"), 1) << "the other project's row survives";
  EXPECT_FALSE(ZeltDb().HistoryExport().DeleteRowsForOrigin(zelt::kItems, 24264)) << "no ExportId column";
  EXPECT_TRUE(ZeltDb().HistoryExport().DeleteRowsForOrigin(zelt::kOutliers, 20000)) << "nothing to delete";
}

// The origin's old rows that the database refuses to delete fail the export: new rows beside
// them would double the origin.
TEST_P(ZeltHistoryTest, ARefusedDeleteOfTheOriginsRowsFailsTheExport) {
  AddItems(1, 24);
  doc_.lastHistoric = 24264;
  doc_.values[0].fitLength = 20;
  doc_.values[0].correctedValues = {{24250, 5.0}};
  doc_.horizon = 12;
  doc_.values[0].intForecasts = {{24265, 5.0}};
  Run("UPDATE " + Name(zelt::kExport) + " SET Abs_Period_Orig = 24264");
  StartExport(24264);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportCorrectedHistory(24264));
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportIntForecasts(24264));
  const int corrected = Count(zelt::kOutliers);
  const int forecasts = Count(zelt::kIntForecasts);
  for (const int table : {zelt::kOutliers, zelt::kIntForecasts}) Refuse("DELETE", table);
  EXPECT_FALSE(ZeltDb().HistoryExport().ExportCorrectedHistory(24264));
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {Name(zelt::kOutliers)}));
  EXPECT_FALSE(ZeltDb().HistoryExport().ExportIntForecasts(24264));
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {Name(zelt::kIntForecasts)}));
  EXPECT_EQ(Count(zelt::kOutliers), corrected);
  EXPECT_EQ(Count(zelt::kIntForecasts), forecasts);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltHistoryTest, IntegerForecastsCoverTheHorizonAndAreReplacedPerOrigin) {
  AddItems(1, 1);
  doc_.horizon = 12;
  doc_.values[0].intStatForecasts = {{24289, 3.0}, {24300, 4.0}};
  doc_.values[0].intForecasts = {{24289, 5.0}};
  StartExport(24288);
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportIntForecasts(24288));
  ASSERT_TRUE(ZeltDb().HistoryExport().ExportIntForecasts(24288));
  EXPECT_EQ(Count(zelt::kIntForecasts), 12);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT MIN(Abs_Period) FROM " + Name(zelt::kIntForecasts)), 24289);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT MAX(Abs_Period) FROM " + Name(zelt::kIntForecasts)), 24300);
  EXPECT_DOUBLE_EQ(Value("SELECT IntFC FROM " + Name(zelt::kIntForecasts) + " WHERE Abs_Period = 24300"),
                   -9999.0);
  EXPECT_DOUBLE_EQ(Value("SELECT IntStat FROM " + Name(zelt::kIntForecasts) + " WHERE Abs_Period = 24300"),
                   4.0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltHistoryTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
