// The archived override sets over the real document and its SQLite project database: the
// project forecast at December 2021 (origin 24264, horizon 6) with two sets of its own at
// that origin, an empty one, and one of another project; their list rows, statuses, filters
// and sorting, and a set loaded back into the project.
#include "app/commands/archive/override_set_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_commands.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/project_file/project_definition_writer.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/commands/archive/archive_panel_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kOrigin = 2021 * 12 + 12;

// A set is a ZELT_Roadmap step with its ZELT_Overrides rows; the step's export ties it to a
// project, an origin, a hierarchy and units. The overrides the project is working on are kept
// apart in ZELT_IPOverrides, by project and without a step. The tests compare the two tables, or
// load the first into the second.
class OverrideSetImportTest : public ArchivePanelTest {
 protected:
  void SetUp() override {
    ArchivePanelTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    doc_->Options().OverrideRows = 1; // one override row per period
    ASSERT_TRUE(RunForecast(*doc_));
    // Archiving creates the export and item rows that the lookups below read, so it must come
    // before them.
    ASSERT_TRUE(OnAddToArchive(*doc_));
    // Supplies export 9900, with origin 24000, and item 99000, which steps 597 and 603 and the
    // last override row refer to.
    AddForeignProject(*doc_);
    OverrideReportSource& source = *doc_->Database().Overrides().OverrideReports();
    const int project = source.EnsureProjectId();
    hierarchy_ = source.CurrentHierarchyId();
    units_ = source.CurrentUnitsId();
    // The project condition matters: without it the other project's export 9900 could win the MAX.
    const std::string exportId = std::to_string(
        Value("SELECT MAX(ExportId) FROM ZELT_Export WHERE ProjectId = " + std::to_string(project)));
    // Fixes the origin both own sets are listed under, since steps 600 and 601 share this one
    // export.
    Run("UPDATE ZELT_Export SET Abs_Period_Orig = " + std::to_string(kOrigin) +
        " WHERE ExportId = " + exportId);
    p1_ = ItemId("P1");
    p2_ = ItemId("P2");
    // Steps 597 (the other project's, empty), 600 and 601 (this project's), 603 (the other's).
    for (const auto& [step, owner] : std::vector<std::pair<int, std::string>>{
             {597, "9900"}, {600, exportId}, {601, exportId}, {603, "9900"}})
      Run("INSERT INTO ZELT_Roadmap (ExportId, Step_Id, Step_Type) VALUES (" + owner + ", " +
          std::to_string(step) + ", 1)");
    // Step 600 gets one row and step 601 two, at periods 24265 and 24266, inside the six-period
    // horizon that ends at 24270. The differing counts and values let the tests tell the sets
    // apart.
    AddRow("ZELT_Overrides", p1_, 600, kOrigin + 1, 40);
    AddRow("ZELT_Overrides", p1_, 601, kOrigin + 1, 50);
    AddRow("ZELT_Overrides", p2_, 601, kOrigin + 2, 70);
    AddRow("ZELT_Overrides", 99000, 603, 24001, 5);
  }

  int Value(const std::string& sql) { return static_cast<int>(Number(*doc_, sql)); }
  // A failed ASSERT leaves only this helper; the calling test records the failure and carries on.
  void Run(const std::string& sql) { ASSERT_TRUE(data::ExecuteSql(Connection(*doc_), sql, false)); }
  int ItemId(const std::string& product) {
    // The other project's items are inserted without an ItemId1, so a product name matches this
    // project's items only.
    return Value("SELECT MAX(ItemId) FROM ZELT_Items WHERE ItemId1 = '" + product + "'");
  }
  // A committed row (under a step) or an in-process row of the project, made at 10:00.
  void AddRow(const std::string& table, int item, int step, int period, int value) {
    // The table decides what the step argument means: a step id for ZELT_Overrides, a project id
    // for the in-process table, which has no status column either.
    const bool committed = table == "ZELT_Overrides";
    // For P1, step 600, period 24265 and value 40 the values become P1's id, 600, status 1, 24265,
    // row 1, 40 and the formula '=40'.
    Run("INSERT INTO " + table + " (ItemId, " + (committed ? "Step_Id, Override_Status" : "ProjectId") +
        ", Abs_Period, Override_Row, Override_Value, Override_Formula, Override_Created) VALUES (" +
        std::to_string(item) + ", " + std::to_string(step) + (committed ? ", 1, " : ", ") +
        std::to_string(period) + ", 1, " + std::to_string(value) + ", '=" + std::to_string(value) +
        "', '2024-07-01 10:00:00')");
  }
  // Gives the step ids in the order the dialog shows them, so one helper checks both filtering and
  // sorting.
  static std::vector<int> Steps(const CZELTImportOverrideDlg& dialog) {
    std::vector<int> steps;
    for (const OverrideSetRow& row : dialog.Rows()) steps.push_back(row.set.stepId);
    return steps;
  }
  static std::string Text(int id) { return platform::GetResourceString(id); }

  std::unique_ptr<CScriptDoc> doc_;
  int hierarchy_ = 0;
  int units_ = 0;
  int p1_ = 0;
  int p2_ = 0;
};

TEST_F(OverrideSetImportTest, SetsAreListedWithTheirStatusAndFiltered) {
  // The project's in-process rows are step 601's: that set is current, 600 out of sync.
  const int project = doc_->Database().Overrides().OverrideReports()->EnsureProjectId();
  // The fourth argument is the project id here. Both rows must match step 601 in item, period and
  // value for that set to count as current.
  AddRow("ZELT_IPOverrides", p1_, project, kOrigin + 1, 50);
  AddRow("ZELT_IPOverrides", p2_, project, kOrigin + 2, 70);
  CZELTImportOverrideDlg dialog(*doc_, {}, '.');
  ASSERT_TRUE(dialog.OnInitDialog());
  ASSERT_EQ(Steps(dialog), (std::vector<int>{600, 601, 603})) << "the empty set 597 is never listed";
  // Row 1 is step 601. Of its cells, 0 holds the origin with the set's number, 1 the hierarchy, 3
  // the project title, 5 the override count and 6 the status.
  const std::vector<std::string>& own = dialog.Rows()[1].cells;
  EXPECT_EQ(own[0], GetPeriodLabel(*doc_, kOrigin) + " (2)") << "the second set of the origin";
  EXPECT_EQ(dialog.Rows()[0].cells[0], GetPeriodLabel(*doc_, kOrigin) + " (1)");
  EXPECT_EQ(own[1], doc_->Database().Overrides().OverrideReports()->HierarchyText(hierarchy_));
  EXPECT_EQ(own[5], "2");
  EXPECT_FALSE(own[4].empty());
  EXPECT_EQ(dialog.Rows()[2].cells[3], "Other");
  EXPECT_EQ(dialog.Rows()[0].cells[6], Text(platform::kIdsSetOutOfSync));
  EXPECT_EQ(own[6], Text(platform::kIdsSetCurrent));
  EXPECT_EQ(dialog.Rows()[2].cells[6], Text(platform::kIdsSetArchived)) << "another project's";

  dialog.SetCurrentProjectFilter(true);
  EXPECT_EQ(Steps(dialog), (std::vector<int>{600, 601}));
  // Switched off again so that the origin filter below is seen working alone.
  dialog.SetCurrentProjectFilter(false);
  EXPECT_FALSE(dialog.ChosenOriginEnabled()) << "the origin follows the origin filter";
  dialog.SetOriginFilter(true);
  EXPECT_TRUE(dialog.OriginFilter() && dialog.ChosenOriginEnabled());
  // Without a choice made, the filter starts at the project's current origin. Step 603 then drops
  // out because its export has origin 24000.
  EXPECT_EQ(dialog.ChosenOrigin(), kOrigin);
  EXPECT_EQ(dialog.ChosenOriginLabel(), GetPeriodLabel(*doc_, kOrigin));
  // The history runs from January 2020 to the origin.
  EXPECT_EQ(dialog.FirstChosenOrigin(), 2020 * 12 + 1);
  EXPECT_EQ(dialog.LastChosenOrigin(), doc_->Calendar().LastHistoricPeriod());
  EXPECT_EQ(Steps(dialog), (std::vector<int>{600, 601}));
  dialog.SetChosenOrigin(1);
  EXPECT_EQ(dialog.ChosenOrigin(), 2020 * 12 + 1) << "kept within the history";
  EXPECT_EQ(dialog.ChosenOriginLabel(), GetPeriodLabel(*doc_, 2020 * 12 + 1));
  // The choice is clamped to 24241 and no set has that origin, so the list is empty rather than
  // unfiltered.
  EXPECT_TRUE(Steps(dialog).empty());
}

TEST_F(OverrideSetImportTest, TheCountHeaderSortsLargestFirstThenSmallestFirst) {
  CZELTImportOverrideDlg dialog(*doc_, {}, '.');
  ASSERT_TRUE(dialog.OnInitDialog());
  // The counts are 1, 2 and 1 for steps 600, 601 and 603. The two ones tie, so only the place of
  // 601 is checked.
  dialog.OnColumnClick(5);
  EXPECT_EQ(Steps(dialog).front(), 601);
  dialog.OnColumnClick(5);
  EXPECT_EQ(Steps(dialog).back(), 601);
  // The origin header: the project's December 2021 sets before the other's 24000, the later
  // set of the origin first.
  dialog.OnColumnClick(0);
  EXPECT_EQ(Steps(dialog), (std::vector<int>{601, 600, 603}));
}

TEST_F(OverrideSetImportTest, ALoadedSetBringsItsHorizonOverridesIntoTheProject) {
  CZELTImportOverrideDlg dialog(*doc_, {}, '.');
  ASSERT_TRUE(dialog.OnInitDialog());
  EXPECT_FALSE(dialog.ApplyEnabled());
  // SelectRows takes positions in the list as shown, not step ids; 1 means step 601 only while the
  // list is unsorted and unfiltered.
  dialog.SelectRows({1}); // step 601: P1 50 and P2 70 in the horizon
  EXPECT_TRUE(dialog.ApplyEnabled());
  EXPECT_EQ(dialog.OnApply(), 2);
  // Any message the load showed is turned into a failure carrying its text, which tells why a
  // count is wrong.
  for (const MessageEntry& message : dialogs_->shownMessages) ADD_FAILURE() << message.text;
  const auto messages = prompt_->Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().text, "2 overrides loaded.");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ZELT_IPOverrides WHERE ItemId IN (" + std::to_string(p1_) + ", " +
                  std::to_string(p2_) + ")"),
            2);
  // 70 exists only in step 601, which proves that the selected set was loaded and not its
  // neighbour.
  EXPECT_EQ(Value("SELECT MAX(Override_Value) FROM ZELT_IPOverrides WHERE ItemId = " + std::to_string(p2_)),
            70);
}

TEST_F(OverrideSetImportTest, ASetInUnitsTheProjectLacksIsRefused) {
  Run("INSERT INTO ZELT_Units (UnitsId, Description) VALUES (77, 'Cases')");
  // The export is found through step 601, but step 600 hangs on the same export and moves to the
  // new units with it.
  Run("UPDATE ZELT_Export SET UnitsId = 77 WHERE ExportId = (SELECT ExportId FROM ZELT_Roadmap WHERE Step_Id "
      "= 601)");
  CZELTImportOverrideDlg dialog(*doc_, {}, '.');
  ASSERT_TRUE(dialog.OnInitDialog());
  dialog.SelectRows({1});
  int count = 0;
  // Called directly instead of through OnApply, so that the refusal and the count can be checked
  // separately.
  EXPECT_FALSE(ApplyArchivedOverrideSet(*doc_, *doc_->Database().Overrides().OverrideReports(),
                                        dialog.Rows()[1].set, count, false));
  EXPECT_EQ(count, 0);
  // The test adds no in-process rows itself, so an empty table means that nothing was loaded in
  // part.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ZELT_IPOverrides"), 0);
}

// Another project's archive: a copy of this one whose project row names another project.
class ForeignOverrideSetImportTest : public OverrideSetImportTest {
 protected:
  void SetUp() override {
    OverrideSetImportTest::SetUp();
    if (IsSkipped()) return;
    // The order of the next steps makes the copy foreign: shift the id, copy the file, shift it
    // back. A ProjectDocId of 10 would be 5010 in Other.db and 10 again in Plan.db. Project 99 is
    // left alone in both.
    Run("UPDATE ZELT_Projects SET ProjectDocId = ProjectDocId + 5000 WHERE ProjectId <> 99");
    foreignFile_ = projects_ / "Other.db";
    std::filesystem::copy_file(projects_ / "Plan.db", foreignFile_);
    Run("UPDATE ZELT_Projects SET ProjectDocId = ProjectDocId - 5000 WHERE ProjectId <> 99");
    // Opened only after the own id is restored, so the document and the copy already disagree
    // about the project.
    foreign_ = doc_->Database().Archive().OpenArchiveOverrideSets(
        data::BuildSqliteConnectString(foreignFile_.string(), "", 2));
    ASSERT_NE(foreign_, nullptr);
  }
  // Binary mode keeps the bytes free of newline translation, as the comparison needs.
  std::string ForeignBytes() const {
    std::ifstream file(foreignFile_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  std::filesystem::path foreignFile_;
  // Belongs to the derived fixture, so it is destroyed before the base's doc_, through whose
  // database it was opened.
  std::unique_ptr<OverrideReportSource> foreign_;
};

TEST_F(ForeignOverrideSetImportTest, EverySetIsExternalTheFiltersGoBackAndTheArchiveIsNeverWritten) {
  const std::string before = ForeignBytes();
  OverrideReportFilterOptions filter;
  // All three filters are set beforehand, so a list of three sets proves that the dialog clears
  // them on opening.
  filter.OvrFiltByCompat = 1;
  filter.OvrFiltByProj = 1;
  filter.OvrFiltByOrig = 1;
  {
    // The block matters: the checks below it read the filter after the dialog has been destroyed.
    CZELTImportOverrideDlg dialog(*doc_, filter, *foreign_, ',');
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.Title(), "Load archived overrides from Other.db");
    EXPECT_FALSE(dialog.CurrentProjectFilterEnabled());
    ASSERT_EQ(Steps(dialog), (std::vector<int>{600, 601, 603})) << "the three filters start cleared";
    for (const OverrideSetRow& row : dialog.Rows()) {
      EXPECT_EQ(row.status, OverrideSetStatus::External);
      EXPECT_EQ(row.cells[6], Text(platform::kIdsSetExternal));
      // The separator handed to the constructor travels with each set, so the loader can read the
      // formulas as their source wrote them.
      EXPECT_EQ(row.set.sourceDecimalSeparator, ',');
    }
    dialog.SetCurrentProjectFilter(true);
    EXPECT_EQ(Steps(dialog).size(), 3u) << "not offered for another archive";
    // The project's order and units are the copy's own: its sets are of similar series.
    dialog.SetSimilarSeriesFilter(true);
    // Step 603 stays too: its export was inserted with hierarchy 1 and units 1.
    EXPECT_EQ(Steps(dialog), (std::vector<int>{600, 601, 603}));
    dialog.SetOriginFilter(true);
    EXPECT_EQ(Steps(dialog), (std::vector<int>{600, 601}));

    dialog.SelectRows({1}); // step 601: P1 50 and P2 70 in the horizon
    EXPECT_EQ(dialog.OnApply(), 2);
    for (const MessageEntry& message : dialogs_->shownMessages) ADD_FAILURE() << message.text;
  }
  EXPECT_EQ(filter.OvrFiltByCompat, 1) << "the closed window's checks go back to the caller";
  // The filter was cleared on opening and the later attempt to set it was ignored, so 0 replaces
  // the caller's 1.
  EXPECT_EQ(filter.OvrFiltByProj, 0);
  EXPECT_EQ(filter.OvrFiltByOrig, 1);
  // The chosen origin goes back through the lower origin bound.
  EXPECT_EQ(filter.OvrFiltOrigMin, kOrigin);
  EXPECT_EQ(Value("SELECT MAX(Override_Value) FROM ZELT_IPOverrides WHERE ItemId = " + std::to_string(p2_)),
            70)
      << "loaded into the project's own archive";
  // The copy's project carries a shifted ProjectDocId, so this document finds no match there and
  // gets 0.
  EXPECT_EQ(foreign_->EnsureProjectId(), 0) << "the project was looked up there, not added";
  // The archive is closed before its file is read for the comparison.
  foreign_.reset();
  // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both binary files on a
  // mismatch.
  EXPECT_TRUE(ForeignBytes() == before) << "the other project's archive is byte for byte as it was";
}

// The override import from another project without per-period records opens that project's
// archive in the loader, where the planner picks what it loads.
TEST_F(ForeignOverrideSetImportTest, AnotherProjectsOverridesAreChosenFromItsArchive) {
  // The connect string is swapped only while the definition is written, so that Other.VTProj names
  // the copy as its archive. It must be restored before reading, or the overrides would be loaded
  // into the wrong database.
  const std::string own = doc_->ProjectSettings().ZELTODBCConnect;
  DataSourceDef other;
  other.Path = (projects_ / "Other.VTProj").string();
  doc_->ProjectSettings().ZELTODBCConnect = data::BuildSqliteConnectString(foreignFile_.string(), "", 2);
  ASSERT_TRUE(WriteProjectDefinition(*doc_, other.Path, false));
  doc_->ProjectSettings().ZELTODBCConnect = own;
  // The fixture's own connection is dropped because ReadProject opens the archive itself.
  foreign_.reset();
  std::vector<std::string> titles;
  // Stands in for the loader window and does what the planner would. An ASSERT failing in here
  // leaves only the lambda; the title check further down then fails as well if the dialog did not
  // open.
  dialogs_->onArchiveSets = [&](CScriptDoc& doc, OverrideReportSource& archive, int separator) {
    CZELTImportOverrideDlg dialog(doc, doc.Options().OverrideReportFilter, archive, separator);
    ASSERT_TRUE(dialog.OnInitDialog());
    titles.push_back(dialog.Title());
    dialog.SelectRows({1});
    EXPECT_EQ(dialog.OnApply(), 2);
  };
  DocumentOverrideSources sources(*doc_);
  OverrideRowsByPath rows;
  std::string name;
  int pending = 0;
  EXPECT_EQ(sources.ReadProject(other, rows, name, pending, false), ProjectOverrideRead::Applied)
      << ::testing::PrintToString(MessageTexts(*doc_));
  // A single title also shows that the loader was opened exactly once.
  EXPECT_EQ(titles, std::vector<std::string>{"Load archived overrides from Other.db"});
  // The loader has already put the overrides into the project, so no rows are left for the caller
  // to apply.
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(Value("SELECT MAX(Override_Value) FROM ZELT_IPOverrides WHERE ItemId = " + std::to_string(p2_)),
            70);

  // No window can show the loader: the source is not read, and the planner is told.
  dialogs_->windowsShown = false;
  dialogs_->onArchiveSets = nullptr;
  EXPECT_EQ(sources.ReadProject(other, rows, name, pending, false), ProjectOverrideRead::NotRead);
  // The message names the project file the planner chose, not the archive behind it.
  EXPECT_NE(::testing::PrintToString(MessageTexts(*doc_)).find("Other.VTProj were not loaded"),
            std::string::npos)
      << ::testing::PrintToString(MessageTexts(*doc_));
}

} // namespace
} // namespace vantrel::testing
