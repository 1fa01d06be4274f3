#include <gtest/gtest.h>

#include <fstream>

#include "app/document/project_io/new_project.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

using StateTest = DocumentTest;

// Each level keeps what the levels below it have and adds to it: 0 keeps neither script nor items,
// 1 the script, 2 both. The active index goes with the items, so it falls from 3 to -1 as soon as
// they are freed. The history cache is emptied at every level tried, even where the items stay.
TEST_F(StateTest, SetProjectStateFreesWhatTheLowerStateDoesNotHave) {
  struct Row {
    int level;
    bool scriptKept;
    bool itemsKept;
  };
  const Row table[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.level);
    const auto doc = MakeDocument();
    // Filled anew in each round, because the call under test empties them at the lower levels.
    lines_->lines = {"_GROUP=Total", "Sales"};
    items_->count = 5;
    doc->AssignActiveIndex(3);
    doc->Views().ActiveHistoryCache()[1] = 2.0;
    doc->SetProjectState(row.level);
    EXPECT_EQ(doc->GetProjectState(), row.level);
    EXPECT_TRUE(doc->Views().ActiveHistoryCache().empty());
    EXPECT_EQ(lines_->Count(), row.scriptKept ? 2 : 0);
    EXPECT_EQ(items_->count, row.itemsKept ? 5 : 0);
    EXPECT_EQ(doc->GetActiveIndex(), row.itemsKept ? 3 : -1);
    // Comparing the whole list also shows that the frame is told exactly once per change.
    EXPECT_EQ(frame_->states, std::vector<int>{row.level});
  }
}

TEST_F(StateTest, IsDataReadNeedsStateTwoAndItems) {
  const auto doc = MakeDocument();
  items_->count = 1;
  // AssignProjectState only sets the level: the single item survives state 1 here, where
  // SetProjectState(1) would have freed it. The last check removes the item at state 4 to show
  // that a high state alone is not enough.
  doc->AssignProjectState(1);
  EXPECT_FALSE(doc->IsDataRead());
  doc->AssignProjectState(2);
  EXPECT_TRUE(doc->IsDataRead());
  doc->AssignProjectState(4);
  EXPECT_TRUE(doc->IsDataRead());
  items_->count = 0;
  EXPECT_FALSE(doc->IsDataRead());
}

TEST_F(StateTest, HasProjectSources) {
  const auto doc = MakeDocument();
  EXPECT_FALSE(doc->HasProjectSources());
  DataSourceDef helpers;
  helpers.Slot = SlotCode(DataSourceSlot::Helpers);
  helpers.Path = "helpers.csv";
  // The helper source stays in the list from here on, so the later checks show that it neither
  // counts nor gets in the way. The collaboration type is set back to 0 before the history source
  // is added, or it would already give true by itself.
  doc->ProjectSettings().dataSources.sources.push_back(helpers);
  EXPECT_FALSE(doc->HasProjectSources()) << "only historical data counts";
  doc->ProjectSettings().ProjCollabType = 1;
  EXPECT_TRUE(doc->HasProjectSources()) << "a child project without historical sources";
  doc->ProjectSettings().ProjCollabType = 0;
  DataSourceDef history;
  history.Slot = SlotCode(DataSourceSlot::History);
  history.Path = "sales.csv";
  doc->ProjectSettings().dataSources.sources.push_back(history);
  EXPECT_TRUE(doc->HasProjectSources());
}

TEST_F(StateTest, NewProjectsAreNumberedAndResetTheirDefinitions) {
  AppSettings().EventCode = {{1, "Promotion"}, {7, "Holiday"}};
  AppSettings().PrevOrig = {{1, "x"}, {3, "y"}};
  const auto first = MakeDocument();
  // Units and ancillary types are changed first, so that finding them at their defaults afterwards
  // proves a reset.
  first->ProjectSettings().UnitsIndex = 2;
  first->Definition().ReplaceAncillaryTypes({"Cases"});
  ASSERT_TRUE(OnNewDocument(*first));
  EXPECT_EQ(first->Location().ProjectName(), "Project01");
  EXPECT_EQ(first->Location().Title(), "Project01");
  EXPECT_TRUE(first->Location().IsUntitled());
  EXPECT_EQ(first->GetActiveIndex(), 0);
  EXPECT_EQ(first->HierarchyEditing().ModifiersValidFlag(), 1);
  EXPECT_EQ(first->Collaboration().LargestChildAggregationNode(), -1);
  EXPECT_EQ(first->ProjectSettings().ZELTODBCConnect, "ODBC;");
  EXPECT_EQ(first->ProjectSettings().UnitsIndex, 0);
  EXPECT_TRUE(first->Definition().AncillaryTypes().empty());
  EXPECT_EQ(items_->unitResets + items_->filterClears + items_->factorClears, 3);
  EXPECT_EQ(first->ProjectSettings().eventCodes,
            (std::map<double, std::string>{{1, "Promotion"}, {7, "Holiday"}}));
  EXPECT_EQ(database_->pending, std::vector<PendingExport>{PendingExport::EventCodes});
  const auto& previous = first->ProjectSettings().Rows(kRowPreviousForecast).rows;
  const auto& leadTime = first->ProjectSettings().Rows(kRowLeadTimeForecast).rows;
  ASSERT_EQ(previous.size(), 2u);
  ASSERT_EQ(leadTime.size(), 2u);
  // The origin's key becomes a negative offset and its place in the map becomes the index: key 3
  // is the second entry, hence offset -3 and index 1. The previous and lead time forecast lists
  // both get one row per origin.
  EXPECT_EQ(previous[1].OriginOffset, -3);
  EXPECT_EQ(previous[1].index, 1);
  EXPECT_EQ(leadTime[1].kind, kRowLeadTimeForecast);
  EXPECT_EQ(previous[0].backgroundColour, 0xE0E0E0u);
  EXPECT_TRUE(Posted().empty()) << "projects folder exists, no update check asked";
  EXPECT_EQ(frame_->shownViews, std::vector<int>{kViewKindForecastReport});

  // The number belongs to the run, not to the document: a second document in the same run gets 02,
  // while MakeDocument starts a run of its own and gets 01 again.
  const auto second = MakeDocumentInSameRun();
  ASSERT_TRUE(OnNewDocument(*second));
  EXPECT_EQ(second->Location().ProjectName(), "Project02") << "the run's second new document";
  const auto another = MakeDocument();
  ASSERT_TRUE(OnNewDocument(*another));
  EXPECT_EQ(another->Location().ProjectName(), "Project01") << "another run numbers from 1";
}

TEST_F(StateTest, MissingProjectsFolderPostsOptionsButStillOpens) {
  std::filesystem::remove_all(projects_);
  AppSettings().Options.AutoCheckUpdates = 1;
  const auto doc = MakeDocument();
  ASSERT_TRUE(OnNewDocument(*doc));
  // The order is part of the check: the options command is posted ahead of the update check.
  // Neither keeps OnNewDocument from succeeding.
  EXPECT_EQ(Posted(), (std::vector<CommandMessage>{{ID_DATA_OPTIONS}, {ID_CHECK_FOR_UPDATES}}));
}

TEST_F(StateTest, BatchNewProjectFromCommandLine) {
  RunAsBatch(true);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the document looks for it.
  std::ofstream(input_ / "sales.csv") << "a,b\n";
  AppSettings().Options.BatchJob.ProjectPath = "Nightly";
  AppSettings().Options.BatchJob.InputDataSource = "sales.csv";
  const auto doc = MakeDocument("/somewhere/Nightly");
  ASSERT_TRUE(OnNewDocument(*doc));
  EXPECT_EQ(doc->Location().ProjectName(), "Nightly");
  EXPECT_EQ(doc->Location().Title(), "Nightly");
  // The project is placed in the projects folder under the batch job's name, not in the directory
  // of the path the document was made with.
  EXPECT_EQ(doc->Location().PathName(), projects_.string() + "/Nightly.VTZip");
  ASSERT_EQ(doc->ProjectSettings().dataSources.sources.size(), 1u);
  const DataSourceDef& source = doc->ProjectSettings().dataSources.sources[0];
  EXPECT_EQ(source.Path, (input_ / "sales.csv").string());
  EXPECT_EQ(source.Slot, 1);
  EXPECT_TRUE(source.Active);
  EXPECT_TRUE(doc->RunState().IsAutomaticRead());
  // The read is requested by a posted command, and the automatic-read flag is already set by then.
  EXPECT_EQ(Posted(), std::vector<CommandMessage>{{ID_DATA_READ}});
  EXPECT_TRUE(frame_->shownViews.empty()) << "batch mode shows no view";
}

TEST_F(StateTest, BatchCommandLinePathsAreNormalised) {
  RunAsBatch(true);
  std::filesystem::create_directories(dir_.path() / "data");
  std::ofstream(dir_.path() / "data" / "sales.csv") << "a,b\n";
  // Backslashes count as separators, and of the project path only the last part without its
  // extension is used, which gives Night. The input directory ends in "sub\..", and sub is never
  // created, so it has to be reduced to data by its text rather than by walking the disk. The
  // source .\sales.csv then resolves to data/sales.csv.
  AppSettings().Options.BatchJob.ProjectPath = "..\\..\\elsewhere\\Night.VTZip";
  AppSettings().Options.BatchJob.InputDir = (dir_.path() / "data" / "sub").string() + "\\..";
  AppSettings().Options.BatchJob.InputDataSource = ".\\sales.csv";
  const auto doc = MakeDocument();
  ASSERT_TRUE(OnNewDocument(*doc));
  EXPECT_EQ(doc->Location().ProjectName(), "Night");
  EXPECT_EQ(doc->Location().PathName(), projects_.string() + "/Night.VTZip")
      << "the project stays in the projects folder";
  ASSERT_EQ(doc->ProjectSettings().dataSources.sources.size(), 1u);
  EXPECT_EQ(doc->ProjectSettings().dataSources.sources[0].Path,
            (dir_.path() / "data" / "sales.csv").string());
}

TEST_F(StateTest, BatchNewProjectWithMissingInputFailsWithoutBlocking) {
  RunAsBatch(true);
  AppSettings().Options.BatchJob.ProjectPath = "Nightly";
  AppSettings().Options.BatchJob.InputDataSource = "missing.csv";
  const auto doc = MakeDocument();
  EXPECT_FALSE(OnNewDocument(*doc));
  // Fatal, because the first message is read next. One prompt is expected, and it names the full
  // path that was tried.
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  const platform::PromptMessage message = prompt_->Messages()[0];
  EXPECT_EQ(message.text, "The file " + (input_ / "missing.csv").string() + " cannot be opened for loading.");
  EXPECT_EQ(message.icon, platform::PromptIcon::Error);
  // A failed start leaves nothing behind that would set off a read: no source, no flag and no
  // posted command.
  EXPECT_TRUE(doc->ProjectSettings().dataSources.sources.empty());
  EXPECT_FALSE(doc->RunState().IsAutomaticRead());
  EXPECT_TRUE(Posted().empty());
}

TEST_F(StateTest, BatchNewProjectWithoutInputKeepsTheCommandLineName) {
  RunAsBatch(true);
  // Without an input source this setting does not name the project. The name comes from the path
  // given to the document, with folder and extension removed, and the path name stays empty.
  AppSettings().Options.BatchJob.ProjectPath = "Nightly";
  const auto doc = MakeDocument("/projects/Weekly Run.VTProj");
  ASSERT_TRUE(OnNewDocument(*doc));
  EXPECT_EQ(doc->Location().ProjectName(), "Weekly Run");
  EXPECT_TRUE(doc->Location().PathName().empty());
  EXPECT_TRUE(doc->ProjectSettings().dataSources.sources.empty());
  EXPECT_TRUE(Posted().empty());
}

} // namespace
} // namespace vantrel::testing
