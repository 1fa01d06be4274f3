// The export of pending areas and the event steps, with recording auxiliary writers, on
// SQLite (foreign keys enforced) and PostgreSQL: which writer runs, the transaction and flag
// rules of the steps, and event indices replaced at their origin only.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/data/project_db/exports/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

struct AreaDocument : FakeZeltDbDocument {
  std::map<double, std::string> codes = {{1.0, "Promotion"}};
  int ForecastOrigin() const override { return 24120; }
  std::map<double, std::string> EventCodes() const override { return codes; }
};

// Records each call; the event index writer adds one row per call under the current export
// record, so a second run at one origin shows whether the first run's rows went.
struct RecordingWriters : ZeltAuxiliaryWriters {
  std::vector<std::string> calls;
  // On SQLite, the connection's temporary storage setting as each writer ran.
  std::vector<int> tempStores;
  bool succeed = true;
  bool throws = false;
  double nextIndex = 1.0;

  void RecordTempStore(CZeltDb& db) {
    if (db.GetDbmsKind() == DbmsKind::SQLite)
      tempStores.push_back(QueryIntValue(db.Connection(), "PRAGMA temp_store"));
  }
  bool Writes(PendingArea /*area*/) const override { return true; }
  bool WriteEventCodes(CZeltDb& db, const std::map<double, std::string>& codes) override {
    calls.push_back("codes " + std::to_string(codes.size()));
    RecordTempStore(db);
    if (throws) throw std::length_error("no room for the codes");
    return succeed;
  }
  bool WriteEventIndices(CZeltDb& db, int absPeriodOrig) override {
    calls.push_back("indices " + std::to_string(absPeriodOrig));
    const bool ran = db.ExecuteSql("INSERT INTO " + db.SqlTableName(zelt::kEventIndices) +
                                       " (ExportId, ItemId, HelperId, EventCodeId, Event_Index, Index_Type) "
                                       "VALUES (?, 11, 1, 1, ?, 'E')",
                                   true, {std::int64_t{db.ExportId()}, nextIndex});
    nextIndex += 1.0;
    return ran && succeed;
  }
  bool ExportArea(CZeltDb& db, PendingArea area, int absPeriodOrig) override {
    calls.push_back("area " + std::to_string(static_cast<int>(area)) + " " + std::to_string(absPeriodOrig));
    RecordTempStore(db);
    return succeed;
  }
};

class ZeltExportAreasTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    doc_.projectDocId = 7; // project 1, the first with document id 7
    doc_.maxDepth = 1;
    doc_.units = {"Base"};
    doc_.unitsIndex = 0;
    ZeltDb().Exports().SetAuxiliaryWriters(&writers_);
  }

  AreaDocument doc_;
  RecordingWriters writers_;
};

TEST_P(ZeltExportAreasTest, EventCodeStepCommitsAndClearsItsFlagOnlyInItsOwnTransaction) {
  ZeltDb().Pending().Set(PendingArea::EventCodes);
  ASSERT_TRUE(ZeltDb().BeginTransaction("Outer"));
  EXPECT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::EventCodes, 24120, 2010, 1));
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::EventCodes)) << "the caller's transaction";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 1);
  ASSERT_TRUE(ZeltDb().CommitTransaction(false));
  // A failing writer: rolled back naming the table, the flag stays.
  writers_.succeed = false;
  EXPECT_FALSE(ZeltDb().Exports().ExportArea(PendingArea::EventCodes, 24120, 2010, 1));
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {Name(zelt::kEventCodes)}));
  EXPECT_EQ(ZeltDb().TakeFailedExportTables(), std::vector<std::string>{Name(zelt::kEventCodes)});
  EXPECT_TRUE(ZeltDb().TakeFailedExportTables().empty()) << "taken once";
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::EventCodes));
  writers_.succeed = true;
  EXPECT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::EventCodes, 24120, 2010, 1));
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::EventCodes));
  EXPECT_EQ(writers_.calls, (std::vector<std::string>{"codes 1", "codes 1", "codes 1"}));
}

TEST_P(ZeltExportAreasTest, AStepThatThrowsFailsRolledBackAndNamesItsTable) {
  ZeltDb().Pending().Set(PendingArea::EventCodes);
  writers_.throws = true;
  EXPECT_FALSE(ZeltDb().Exports().ExportArea(PendingArea::EventCodes, 24120, 2010, 1));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(ZeltDb().TakeFailedExportTables(), std::vector<std::string>{Name(zelt::kEventCodes)});
  const std::vector<std::string> messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "no room for the codes"), messages.end());
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::EventCodes));
  // The database takes the next step as before.
  writers_.throws = false;
  EXPECT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::EventCodes, 24120, 2010, 1));
}

TEST_P(ZeltExportAreasTest, AnAreaThatFailsWithoutARollbackNamesItsFirstTable) {
  ZeltDb().Pending().Set(PendingArea::SigmaValues);
  writers_.succeed = false;
  EXPECT_FALSE(ZeltDb().Exports().ExportArea(PendingArea::SigmaValues, 24120, 2010, 1));
  EXPECT_EQ(ZeltDb().TakeFailedExportTables(), std::vector<std::string>{Name(zelt::kSigmaSeries)});
}

TEST_P(ZeltExportAreasTest, EventIndicesAreReplacedAtTheirOriginOnly) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting event indices", true));
  // Project 2's row at the same origin must stay.
  Run("INSERT INTO " + Name(zelt::kHelpers) + " (HelperId, ExportId, HelperName) VALUES (1, 1, 'Events')");
  Run("INSERT INTO " + Name(zelt::kEventCodes) +
      " (EventCodeId, ExportId, Event_Code, Description) VALUES (1, 1, 1, 'Promotion')");
  Run("INSERT INTO " + Name(zelt::kEventIndices) +
      " (ExportId, ItemId, HelperId, EventCodeId, Event_Index, Index_Type) VALUES (2, 21, 1, 1, 9, 'E')");
  ASSERT_TRUE(ZeltDb().Exports().ExportEventIndices(24120));
  ASSERT_TRUE(ZeltDb().Exports().ExportEventIndices(24120));
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 11"), 1);
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 11 AND Event_Index = 2"), 1) << "the second run's row";
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 21"), 1);
}

TEST_P(ZeltExportAreasTest, AuxiliaryAreasGoToTheirWritersAndStayPendingWithoutThem) {
  ZeltDb().Pending().Set(PendingArea::SigmaValues);
  EXPECT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::SigmaValues, 24120, 2010, 1));
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::SigmaValues));
  EXPECT_EQ(writers_.calls, (std::vector<std::string>{"area 23 24120"}));
  ZeltDb().Exports().SetAuxiliaryWriters(nullptr);
  ZeltDb().Pending().Set(PendingArea::SigmaValues);
  ZeltDb().Pending().Set(PendingArea::EventIndices);
  // Not written, which is no failure of the export: the areas wait for the writers.
  EXPECT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::SigmaValues, 24120, 2010, 1));
  EXPECT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::EventIndices, 24120, 2010, 1));
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::SigmaValues));
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::EventIndices));
  EXPECT_TRUE(ZeltDb().TakeFailedExportTables().empty());
}

// A step's statements keep what they would undo in memory (SQLite's temporary storage), and
// the connection gets its setting back however the step ends, so that a later compaction
// does not build its copy of the database in memory. The steps run inside the caller's
// transaction, which keeps the row written beside them on either database.
TEST_P(ZeltExportAreasTest, AStepKeepsItsStatementJournalInMemoryAndGivesTheSettingBack) {
  if (IsSQLite()) Run("PRAGMA temp_store = FILE");
  Run("CREATE TABLE Test_Outer_Rows (Id INTEGER)");
  ZeltDb().Pending().Set(PendingArea::SigmaValues);
  ZeltDb().Pending().Set(PendingArea::EventCodes);
  ASSERT_TRUE(ZeltDb().BeginTransaction("Outer"));
  EXPECT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::SigmaValues, 24120, 2010, 1));
  writers_.succeed = false;
  EXPECT_FALSE(ZeltDb().Exports().ExportArea(PendingArea::SigmaValues, 24120, 2010, 1));
  EXPECT_TRUE(ZeltDb().ExecuteSql("INSERT INTO Test_Outer_Rows (Id) VALUES (1)", true));
  ASSERT_TRUE(ZeltDb().CommitTransaction(false));
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM Test_Outer_Rows"), 1)
      << "the caller's transaction held";
  writers_.throws = true;
  EXPECT_FALSE(ZeltDb().Exports().ExportArea(PendingArea::EventCodes, 24120, 2010, 1));
  EXPECT_EQ(writers_.calls.size(), 3u);
  if (!IsSQLite()) {
    EXPECT_TRUE(writers_.tempStores.empty());
    return;
  }
  EXPECT_EQ(writers_.tempStores, (std::vector<int>{2, 2, 2})) << "in memory while each writer ran";
  EXPECT_EQ(QueryIntValue(Db(), "PRAGMA temp_store"), 1) << "the setting found, given back";
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltExportAreasTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
