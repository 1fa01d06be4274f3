// The document's override-source readers (tables through the project database, the
// deletion of the input overrides, separators of another project) and the super-project
// refresh of the override import.
#include "app/document/imports/overrides/override_source_readers.h"

#include <gtest/gtest.h>

#include "app/document/document/state/project_log.h"
#include "app/document/imports/overrides/override_sources.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/document/forecast_test_support.h"

namespace vantrel::testing {
namespace {

// Checks how override sources are read, cleared and applied by replacing the neighbours of the
// import with recorders and comparing their lists of calls. TableDatabase answers table reads
// below the document's own readers, while RecordingSources takes the place of those readers, so
// that the order of reading and applying can be seen. MakeTableDocument builds a document on the
// first and keeps its log lines for Logged; the tests on deletion use forecast steps that record
// instead. Entries made by the helper below lie in row 1 and carry a formula but no numeric value.
data::OverrideEntry Entry(int period, const std::string& formula) {
  data::OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = 1;
  entry.strText1 = formula;
  return entry;
}

// A project database whose data-source table holds two rows for one item.
class TableDatabase : public FakeDatabase {
 public:
  TableDatabase() { Use(std::make_unique<TableDatabaseSourceTables>(*this)); }

  // One "connect | table" string per read, which shows that both reach the database unchanged.
  std::vector<std::string> reads;

 private:
  class TableDatabaseSourceTables : public FakeSourceTables {
   public:
    explicit TableDatabaseSourceTables(TableDatabase& db) : FakeSourceTables(db), db_(db) {}
    // The two entries under one path and the display name come back in the log line "/2 overrides
    // from plan.db", whatever table was asked for.
    bool ReadOverrideTableSource(const std::string& connect, const std::string& table,
                                 data::OverrideEntryMap& rows, std::string& displayName) override {
      db_.reads.push_back(connect + " | " + table);
      rows[{"North", "Widget"}] = {Entry(24123, "=125.5"), Entry(24124, "=80")};
      displayName = "plan.db";
      return true;
    }

   private:
    TableDatabase& db_;
  };
};

// The document's own readers, but projects and workbooks give fixed rows and what the import
// reads and applies is recorded, in order; no source of the other kinds is read here.
class RecordingSources : public DocumentOverrideSources {
 public:
  using DocumentOverrideSources::DocumentOverrideSources;
  // Adds to the map instead of replacing its content, so an entry count above 1 for A shows that
  // several sources were collected in one map. Whether the rows were asked for at the origin goes
  // into the recorded text.
  ProjectOverrideRead ReadProject(const DataSourceDef& source, OverrideRowsByPath& rows, std::string&, int&,
                                  bool originRows) override {
    calls.push_back(std::string("read project ") + (originRows ? "at origin " : "") + FileName(source.Path));
    rows[{"A"}].push_back(Entry(1, "=1"));
    return ProjectOverrideRead::Read;
  }
  int ReadWorkbook(const std::string& path, OverrideRowsByPath& rows) override {
    calls.push_back("read " + FileName(path));
    rows[{"A"}].push_back(Entry(2, "=2"));
    rows[{"B"}].push_back(Entry(2, "=3"));
    return 2;
  }
  // Records the source name and the number of entries per path, as in "apply 'plan.csv' A:1 B:1".
  // The result counts paths, not entries: A with two entries and B with one give 2.
  int ApplyOverrides(const OverrideRowsByPath& rows, const std::string& name) override {
    std::string text = "apply '" + name + "'";
    for (const auto& [path, entries] : rows) text += " " + path[0] + ":" + std::to_string(entries.size());
    calls.push_back(text);
    return static_cast<int>(rows.size());
  }
  void ImportChildArchivedForecasts() override { calls.push_back("child archived forecasts"); }
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so a bare file name comes
  // back whole.
  static std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
  std::vector<std::string> calls;
};

class OverrideSourceReadersTest : public DocumentTest {
 protected:
  std::unique_ptr<CScriptDoc> MakeTableDocument() {
    DocumentServices services = OwnRunServices();
    // This factory gives the document its own readers; the cast to DocumentOverrideSources in the
    // table test depends on it.
    services.makeOverrideSources = MakeDocumentOverrideSources;
    services.session = NewSession(std::make_shared<platform::RecordingUserPrompt>());
    auto database = std::make_unique<TableDatabase>();
    // Taken before the database is moved into the services, as the local pointer is empty
    // afterwards.
    tables_ = database.get();
    services.database = std::move(database);
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    doc->Options().BatchJob.SwitchPLog = 1;
    doc->RunSession().LogLinesKept().Clear(); // what the document logged as it was made
    return doc;
  }
  // Finds a part of a line, so callers need not know what the log puts before or after the text.
  bool Logged(const std::string& text) const {
    for (const std::string& line : session_->LogLinesKept().Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  TableDatabase* tables_ = nullptr;
};

TEST_F(OverrideSourceReadersTest, TableSourcesAreReadThroughTheProjectDatabaseByTheDocumentsOwnReader) {
  RunAsBatch(true);
  const auto doc = MakeTableDocument();
  ASSERT_NE(dynamic_cast<DocumentOverrideSources*>(doc->Pipeline().OverrideSources()), nullptr)
      << "a document reads its sources with its own readers";
  DataSourceDef table;
  table.IsODBC = true;
  table.Path = "plan_ovr";
  table.ODBCConnect = "ODBC;Driver=SQLite3;Database=/data/plan.db";
  // The number applied is left open; what counts is that the import does not fail and that the
  // table was read.
  EXPECT_GE(ImportOverridesFromSource(*doc, {table}), 0);
  EXPECT_EQ(tables_->reads,
            std::vector<std::string>{"ODBC;Driver=SQLite3;Database=/data/plan.db | plan_ovr"});
  // The search text starts at the slash, so the number before it may be anything and only the
  // total of 2 is fixed.
  EXPECT_TRUE(Logged("/2 overrides from plan.db")) << "two rows read, named by the database file";
}

TEST_F(OverrideSourceReadersTest, InputOverridesAreClearedOnlyOutsideRecordMode) {
  for (const int recordMode : {0, 1}) {
    SCOPED_TRACE(recordMode);
    // A new document and new steps for each mode keep the recorded calls of one turn out of the
    // next.
    const auto doc = MakeDocument();
    auto steps = std::make_shared<RecordingSteps>();
    steps->ipOverrides = 5;
    doc->Pipeline().UseForecastSteps(RecordingSeams(steps));
    doc->Options().OverrideMode83 = recordMode;
    DocumentOverrideSources reader(*doc);
    // The steps hold 5 input overrides in both modes, so the 0 in record mode comes from the
    // reader and not from an empty project. The recorded call is checked as well, to show that the
    // deletion was not even tried.
    EXPECT_EQ(reader.ClearInputOverrides(), recordMode ? 0 : 5);
    const bool deleted = std::find(steps->calls.begin(), steps->calls.end(),
                                   "delete ip overrides before -1") != steps->calls.end();
    EXPECT_EQ(deleted, recordMode == 0);
  }
}

// Interactively, a project holding overrides asks whether they stay; deleting them clears
// the input overrides, puts the baseline back into the inherited overrides and marks the
// overrides for export.
TEST_F(OverrideSourceReadersTest, ChoosingDeleteClearsTheOverridesTheProjectHolds) {
  for (const platform::PromptAnswer answer : {platform::PromptAnswer::Yes, platform::PromptAnswer::No}) {
    // The question is whether the overrides stay, so Yes keeps them and No deletes them.
    const bool deletes = answer == platform::PromptAnswer::No;
    SCOPED_TRACE(deletes ? "delete" : "keep");
    const auto doc = MakeDocument();
    auto steps = std::make_shared<RecordingSteps>();
    steps->ipOverrides = 3;
    doc->Pipeline().UseForecastSteps(RecordingSeams(steps));
    prompt_->QueueAnswer(answer);
    DataSourceDef workbook;
    workbook.Path = (input_ / "plan.csv").string();
    // The deletion does not wait for a successful read: with No the overrides are cleared although
    // the import then returns -1.
    EXPECT_EQ(ImportOverridesFromSource(*doc, {workbook}), -1) << "no plan.csv to read: nothing is imported";
    ASSERT_EQ(prompt_->Messages().size(), 1U) << "asked once, before the first source";
    const auto called = [&](const std::string& prefix) {
      return std::any_of(steps->calls.begin(), steps->calls.end(),
                         [&](const std::string& call) { return call.starts_with(prefix); });
    };
    EXPECT_EQ(called("delete ip overrides before -1"), deletes);
    EXPECT_EQ(called("copy 11>10"), deletes);
    EXPECT_EQ(database_->Exports().IsPending(PendingExport::Overrides), deletes);
  }
}

TEST_F(OverrideSourceReadersTest, FormulasOfAnotherProjectTakeThisProjectsSeparators) {
  const auto doc = MakeDocument();
  doc->ProjectSettings().LastDecimalSep = u'.';
  doc->ProjectSettings().LastListSep = u',';
  data::OverrideEntryMap rows;
  rows[{"A"}] = {Entry(1, "=MAX(1,5;2,25)"), Entry(2, "")};
  ConvertOverrideSeparators(*doc, rows, ',', ';');
  EXPECT_EQ(rows[{"A"}][0].strText1, "=MAX(1.5,2.25)");
  EXPECT_EQ(rows[{"A"}][1].strText1, "") << "an empty text stays empty";
}

// A super project refreshed by a batch run (override setting 2) collects the rows of all its
// sources, the children's at the current origin, and applies them once at the end; otherwise
// every source is read first and each is applied in turn.
TEST_F(OverrideSourceReadersTest, SuperProjectRefreshAppliesEverySourceOnceAfterTheLast) {
  struct Case {
    int superProject;
    int act;
    int archived;
    std::vector<std::string> calls;
  };
  // The first two cases are the refresh: A gets one entry from the project and one from the
  // workbook, hence A:2, and the single apply follows the last read. The child forecasts are
  // imported between the two when the switch is 1. The last two cases each miss one condition, the
  // setting or the super project, and so apply per source and leave out the child forecasts even
  // with the switch on.
  const Case cases[] = {
      {1,
       2,
       1,
       {"read project at origin child.VTProj", "read plan.csv", "child archived forecasts",
        "apply '' A:2 B:1"}},
      {1, 2, 0, {"read project at origin child.VTProj", "read plan.csv", "apply '' A:2 B:1"}},
      {1, 3, 1, {"read project child.VTProj", "read plan.csv", "apply '' A:1", "apply 'plan.csv' A:1 B:1"}},
      {0, 2, 1, {"read project child.VTProj", "read plan.csv", "apply '' A:1", "apply 'plan.csv' A:1 B:1"}},
  };
  RunAsBatch(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.superProject) + "/" + std::to_string(c.act) + "/" +
                 std::to_string(c.archived));
    const auto doc = MakeTableDocument();
    auto sources = std::make_shared<RecordingSources>(*doc);
    // Replaces the readers the document made for itself, and has to happen before the import runs.
    doc->Pipeline().UseOverrideSources(sources);
    doc->Collaboration().RestoreSuperProjectFlag(c.superProject);
    doc->Options().BatchJob.RestoreOverridesAct = c.act;
    doc->ProjectSettings().importSwitches.bImportArchForecasts = c.archived;
    DataSourceDef child;
    child.Path = (projects_ / "child.VTProj").string();
    DataSourceDef workbook;
    workbook.Path = (input_ / "plan.csv").string();
    // The result sums what the apply calls return: one call with the paths A and B gives 2, while
    // separate calls give 1 for the project and 2 for the workbook, 3 in all.
    EXPECT_EQ(ImportOverridesFromSource(*doc, {child, workbook}), c.superProject && c.act == 2 ? 2 : 3);
    EXPECT_EQ(sources->calls, c.calls);
    EXPECT_EQ(Logged("Imported"), !(c.superProject && c.act == 2)) << "the refresh writes no per-source line";
  }
}

} // namespace
} // namespace vantrel::testing
