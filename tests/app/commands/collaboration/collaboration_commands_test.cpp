// The collaboration managers' commands on the real document and its SQLite project database:
// the enabling rule they share with the output exports, the refusals of projects that
// cannot collaborate, the managers opened through the window seam, and a batch run that
// refuses them by name.
#include "app/commands/collaboration/collaboration_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "app/commands/batch/batch_chain.h"
#include "app/commands/vnt_app.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/document_commands.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// The window side of a main frame with the compare-forecasts bar shown, or the headless one
// that shows no bar.
std::shared_ptr<DataSourcesUi> CompareBar(bool shown) {
  if (shown) return std::make_shared<CompareBarShown>();
  return std::make_shared<HeadlessDataSourcesUi>();
}

class CollabCommands : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadAndForecastSqliteProject();
    ASSERT_EQ(doc_->GetProjectState(), kStateForecastMade);
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const platform::PromptMessage& message : prompt_->Messages()) texts.push_back(message.text);
    return texts;
  }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(CollabCommands, EnablingRuleTable) {
  struct Case {
    int state;
    bool compareBar;
    int collabType; // 1: a child of another project
    int superProject;
    bool excel;   // 2968 and the exports sharing its rule
    bool project; // 3384
  };
  const Case cases[] = {
      {kStateDataRead, false, 0, 0, false, false},    // no forecast yet
      {kStateForecastMade, false, 0, 0, true, true},  // forecast made
      {kStateForecastMade, true, 0, 0, false, false}, // comparing forecasts
      {kStateForecastMade, false, 1, 0, true, false}, // a child project
      {kStateForecastMade, false, 0, 1, true, false}, // a super project
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " bar " << c.compareBar << " type "
                                      << c.collabType << " super " << c.superProject);
    doc_->SetProjectState(c.state);
    UseDataSourcesUi(*doc_, CompareBar(c.compareBar));
    doc_->ProjectSettings().ProjCollabType = c.collabType;
    doc_->Collaboration().RestoreSuperProjectFlag(c.superProject);
    EXPECT_EQ(OnUpdateCollaborationCommand(*doc_), c.excel);
    EXPECT_EQ(OnUpdateProjectCollaboration(*doc_), c.project);
    // The registered commands answer the same; 2967 asks only for the forecast.
    Session session(RunMode::Interactive, prompt_);
    CommandRegistry registry;
    RegisterCollaborationCommands(registry, *doc_, session);
    EXPECT_EQ(registry.Update(IDM_EXCEL_COLLABORATION).enabled, c.excel);
    EXPECT_EQ(registry.Update(IDM_PROJECT_COLLABORATION).enabled, c.project);
    EXPECT_EQ(registry.Update(ID_OPEN_EXCEL_COLLABORATION).enabled, c.state >= kStateForecastMade);
  }
}

// The batch chain's exports of the numeric and Epicor outputs follow the same rule. A batch
// run's own document never shows the compare bar: that case is the test's document's, whose
// window the test changes, bound to a chain of its own.
TEST_F(CollabCommands, TheOutputExportsShareTheRule) {
  std::stringstream progress;
  CVntApp app(progress);
  app.RunSession().SetMode(RunMode::Batch);
  app.CreateDocument("Demo");
  Session session(RunMode::Batch, prompt_);
  BatchChain barChain(session);
  barChain.Bind(*doc_);
  UseDataSourcesUi(*doc_, CompareBar(true));
  // (state, compare bar) -> enabled: only a forecast without the bar.
  const std::tuple<int, bool, bool> cases[] = {
      {kStateDataRead, false, false}, {kStateForecastMade, false, true}, {kStateForecastMade, true, false}};
  for (const auto& [state, bar, enabled] : cases) {
    CScriptDoc& doc = bar ? *doc_ : *app.Document();
    BatchChain& chain = bar ? barChain : app.Chain();
    doc.SetProjectState(state);
    for (const int id : {ID_EXPORT_NUMERIC_OUTPUT, ID_SAVE_NUMERIC_OUTPUT, ID_EXPORT_EPICOR_OUTPUT})
      EXPECT_EQ(chain.Registry().Update(id).enabled, enabled) << id << " state " << state << " bar " << bar;
    // The manager is a window, which a batch run does not offer.
    if (!bar) {
      EXPECT_EQ(chain.Registry().Update(IDM_EXCEL_COLLABORATION), DisabledBecause(kReasonShowsNoWindows));
    }
  }
}

TEST_F(CollabCommands, ManagersOpenThroughTheWindowSeam) {
  EXPECT_TRUE(OnExcelCollaboration(*doc_));
  EXPECT_TRUE(OnOpenExcelCollaboration(*doc_));
  EXPECT_TRUE(OnProjectCollaboration(*doc_));
  EXPECT_EQ(dialogs_->excelCollaborationManagersShown, 2);
  EXPECT_EQ(dialogs_->projectCollaborationManagersShown, 1);
  EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
}

// Incremental adjustments refuse both managers; 2967 still opens the Excel one.
TEST_F(CollabCommands, IncrementalAdjustmentsRefuseBothManagers) {
  doc_->Options().OverrideMode = 1;
  EXPECT_FALSE(OnExcelCollaboration(*doc_));
  EXPECT_FALSE(OnProjectCollaboration(*doc_));
  EXPECT_TRUE(OnOpenExcelCollaboration(*doc_));
  EXPECT_EQ(dialogs_->excelCollaborationManagersShown, 1);
  EXPECT_EQ(dialogs_->projectCollaborationManagersShown, 0);
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{
                "Excel collaboration is not supported for projects using incremental adjustments.",
                "Project collaboration is not supported for projects using incremental adjustments."}));
  EXPECT_EQ(prompt_->Messages().front().icon, platform::PromptIcon::Error);
}

// Another hierarchy order or other units refuse the project-collaboration manager, unless
// the project keeps its overrides as records.
TEST_F(CollabCommands, AlternateHierarchyOrUnitsRefuseProjectCollaboration) {
  const std::string refusal = platform::GetResourceString(platform::kIdsProjectCollabAlternateView);
  struct Case {
    std::vector<int> order;
    int units;
    int records;
    bool opens;
  };
  const Case cases[] = {
      {{0, 1}, 0, 0, true}, {{1, 0}, 0, 0, false}, {{0, 1}, 1, 0, false}, {{1, 0}, 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "order " << c.order[0] << c.order[1] << " units " << c.units);
    doc_->ProjectSettings().AttributeMaps = c.order;
    doc_->ProjectSettings().UnitsIndex = c.units;
    doc_->Options().OverrideMode83 = c.records;
    const std::size_t boxes = Boxes().size();
    const int shown = dialogs_->projectCollaborationManagersShown;
    EXPECT_EQ(OnProjectCollaboration(*doc_), c.opens);
    EXPECT_EQ(dialogs_->projectCollaborationManagersShown, shown + (c.opens ? 1 : 0));
    EXPECT_EQ(Boxes().size(), boxes + (c.opens ? 0 : 1));
    if (!c.opens) {
      EXPECT_EQ(Boxes().back(), refusal);
    }
  }
}

// No window could show a manager: the command fails, naming it.
TEST_F(CollabCommands, AManagerWithoutAWindowFailsByName) {
  dialogs_->windowsShown = false;
  EXPECT_FALSE(OnExcelCollaboration(*doc_));
  EXPECT_FALSE(OnProjectCollaboration(*doc_));
  EXPECT_EQ(
      MessageTexts(*doc_),
      (std::vector<std::string>{"Error - Excel Collaboration opens a window and cannot run without one.",
                                "Error - Project Collaboration opens a window and cannot run without one."}));
}

// The program's batch run: each command is routed, refused by name and fails the run.
TEST_F(CollabCommands, ABatchRunRefusesTheManagersByName) {
  for (const int id : {IDM_EXCEL_COLLABORATION, ID_OPEN_EXCEL_COLLABORATION, IDM_PROJECT_COLLABORATION}) {
    SCOPED_TRACE(id);
    std::stringstream progress;
    CVntApp app(progress);
    app.RunSession().SetMode(RunMode::Batch);
    app.CreateDocument("Demo");
    CScriptDoc& doc = *app.Document();
    doc.SetProjectState(kStateForecastMade);
    ASSERT_EQ(app.Chain().Registry().HandlerOf(id), CommandTarget::Document);
    app.Chain().Send({id});
    EXPECT_TRUE(app.RunSession().Failed());
    const std::string expected = std::string("Error - ") +
                                 (id == IDM_PROJECT_COLLABORATION ? "Project" : "Excel") +
                                 " Collaboration opens a window and cannot run without one.";
    ASSERT_FALSE(doc.Messages().Empty());
    EXPECT_EQ(doc.Messages().Entries().back().text, expected);
  }
}

} // namespace
} // namespace vantrel::testing
