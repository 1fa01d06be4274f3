// The Data Sources command: the readiness check refuses in a fixed order and the dialog
// opens only after it; afterwards only a project without an open database whose
// historical-data sources are all available, and that names a database, starts over in state
// 1 without items.
#include "app/document/read/data_sources_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/document/recording_sources_ui.h"

namespace vantrel::testing {
namespace {

class PendingItems : public FakeItems {
 public:
  bool AnyForecastPending() const override { return pending; }
  bool pending = false;
};

class DataSourcesCommandTest : public DocumentTest {
 protected:
  // A document over fakes whose items can report pending forecasts; the commands it
  // sends are recorded. The recording window is its data-source manager unless the run has
  // no main window.
  std::unique_ptr<CScriptDoc> Make(bool pendingForecasts = false, bool mainWindow = true) {
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>(
        [this](const CommandMessage& message) { sent_.push_back(message.id); });
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    AttachRecordingWindow(services);
    auto items = std::make_unique<PendingItems>();
    items->pending = pendingForecasts;
    pendingItems_ = items.get();
    auto shared = std::make_shared<std::unique_ptr<PendingItems>>(std::move(items));
    services.makeItems = [shared](CScriptDoc&, bool) -> std::unique_ptr<ItemCollection> {
      if (*shared) return std::move(*shared);
      return std::make_unique<FakeItems>();
    };
    auto database = std::make_unique<FakeDatabase>();
    database_ = database.get();
    services.database = std::move(database);
    ui_ = std::make_shared<RecordingSourcesUi>();
    if (mainWindow) services.dataSourceManager = ui_;
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    InstallStandInForecastSteps(*doc);
    UseDataSourcesUi(*doc, ui_);
    return doc;
  }
  std::string HistoryFile() {
    const std::string path = (input_ / "history.csv").string();
    std::ofstream(path) << "Item,2020\nA,1\n";
    return path;
  }
  std::shared_ptr<RecordingSourcesUi> ui_;
  PendingItems* pendingItems_ = nullptr;
  std::vector<int> sent_;
};

TEST_F(DataSourcesCommandTest, RefusalsComeInOrderAndKeepTheDialogClosed) {
  using Calls = std::vector<std::string>;
  {
    auto doc = Make();
    ui_->eventsClose = false;
    OnDataSources(*doc);
    EXPECT_EQ(ui_->calls, (Calls{"events"}));
  }
  {
    auto doc = Make();
    ui_->mappingCloses = false;
    OnDataSources(*doc);
    EXPECT_EQ(ui_->calls, (Calls{"events", "mapping"}));
  }
  {
    auto doc = Make(true);
    doc->SetProjectState(kStateForecastMade);
    doc->OverrideEditing().MarkEditsUncommitted();
    prompt_->QueueAnswer(platform::PromptAnswer::No); // do not complete the forecasts
    OnDataSources(*doc);
    EXPECT_EQ(ui_->calls, (Calls{"events", "mapping"}));
    ASSERT_EQ(prompt_->Messages().size(), 1u) << "the override question is never reached";
    EXPECT_TRUE(sent_.empty());
  }
  {
    auto doc = Make();
    doc->OverrideEditing().MarkEditsUncommitted();
    prompt_->QueueAnswer(platform::PromptAnswer::Yes);
    OnDataSources(*doc);
    EXPECT_EQ(ui_->calls, (Calls{"events", "mapping"}));
    EXPECT_EQ(sent_, (std::vector<int>{ID_DATA_RECALCULATE}));
  }
  {
    auto doc = Make();
    ui_->commitsAll = false;
    OnDataSources(*doc);
    EXPECT_EQ(ui_->calls, (Calls{"events", "mapping", "commit"}));
  }
}

TEST_F(DataSourcesCommandTest, BatchModeNeverAsksToCompleteForecasts) {
  RunAsBatch(true);
  auto doc = Make(true);
  doc->SetProjectState(kStateForecastMade);
  EXPECT_TRUE(EnsureOverridesCommitted(*doc));
  EXPECT_TRUE(prompt_->Messages().empty());
  RunAsBatch(false);
}

TEST_F(DataSourcesCommandTest, OnlyAProjectWithoutDatabaseAndWithAllHistoryStartsOver) {
  struct Case {
    const char* name;
    bool connected, sourceExists, noSystem, opens;
    int state;
    bool itemsKept;
    const char* connect = "ODBC;DSN=Project";
  };
  for (const Case& c : {Case{"starts over", false, true, false, true, kStateScriptDefined, false},
                        Case{"database already open", true, true, false, true, kStateDataRead, true},
                        Case{"history missing", false, false, false, true, kStateDataRead, true},
                        Case{"no System element", false, true, true, true, kStateDataRead, true},
                        Case{"database cannot open", false, true, false, false, kStateEmpty, false},
                        // A new project names no database until its first save: what the
                        // dialog read stays.
                        Case{"no database named", false, true, false, true, kStateDataRead, true, "ODBC;"},
                        Case{"empty connect string", false, true, false, true, kStateDataRead, true, ""}}) {
    SCOPED_TRACE(c.name);
    auto doc = Make();
    pendingItems_->count = 4;
    doc->ProjectSettings().ZELTODBCConnect = c.connect;
    doc->SetProjectState(kStateDataRead);
    database_->connected = c.connected;
    database_->openSucceeds = c.opens;
    doc->SaveState().RecordSystemSection(!c.noSystem);
    const std::string path = c.sourceExists ? HistoryFile() : (input_ / "missing.csv").string();
    doc->ProjectSettings().dataSources.Add(true, 1, false, path, platform::OleDate::Invalid());
    OnDataSources(*doc);
    EXPECT_EQ(doc->GetProjectState(), c.state);
    EXPECT_EQ(doc->GetMainItemCount(), c.itemsKept ? 4 : 0);
    ASSERT_GE(ui_->calls.size(), 4u);
    EXPECT_EQ(ui_->calls[3], "dialog");
  }
}

// Read & Forecast on a new project showed the graph, then the override view: the graph is
// brought to the top, the override view in front of it; without a forecast, only the graph.
TEST_F(DataSourcesCommandTest, AfterTheFirstForecastTheOverrideViewStaysInFrontOfTheGraph) {
  for (const bool overrideShown : {true, false}) {
    SCOPED_TRACE(overrideShown);
    auto doc = Make();
    ui_->onDialog = [overrideShown](CScriptDoc& read) {
      read.AssignProjectState(kStateForecastMade);
      for (const int kind : {kViewKindGraph1, kViewKindOverride}) {
        if (kind == kViewKindOverride && !overrideShown) continue;
        CViewSlot& slot = GetOrInsertViewSlot(read.ProjectSettings().views, kind);
        slot.open = slot.frameExists = slot.frameVisible = true;
      }
    };
    OnDataSources(*doc);
    const std::vector<std::string> expected = overrideShown
                                                  ? std::vector<std::string>{"dialog", "top 1", "top 3"}
                                                  : std::vector<std::string>{"dialog", "top 1"};
    EXPECT_EQ(
        std::vector<std::string>(ui_->calls.end() - static_cast<long>(expected.size()), ui_->calls.end()),
        expected);
  }
}

// A run without a main window has no data-source manager: the command is refused by name
// before it asks anything, and the project stays as it was.
TEST_F(DataSourcesCommandTest, WithoutAMainWindowTheCommandIsRefusedByName) {
  auto doc = Make(false, false);
  doc->SetProjectState(kStateDataRead);
  EXPECT_EQ(WhyNoDataSourceManager(*doc), kReasonShowsNoWindows);
  OnDataSources(*doc);
  EXPECT_TRUE(ui_->calls.empty()) << "no readiness step, no dialog";
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead);
  ASSERT_FALSE(doc->Messages().Entries().empty());
  EXPECT_EQ(doc->Messages().Entries().back().text, kReasonShowsNoWindows);
  auto shown = Make();
  EXPECT_EQ(WhyNoDataSourceManager(*shown), "");
  RunAsBatch(true);
  auto batch = Make();
  EXPECT_EQ(WhyNoDataSourceManager(*batch), kReasonShowsNoWindows) << "a run that shows no windows";
  RunAsBatch(false);
}

TEST_F(DataSourcesCommandTest, TheCommandIsDisabledWhileTheCompareBarIsShown) {
  auto doc = Make();
  EXPECT_TRUE(OnUpdateDataSources(*doc));
  ui_->barShown = true;
  EXPECT_FALSE(OnUpdateDataSources(*doc));
  OnDataSources(*doc);
  EXPECT_EQ(ui_->calls[3], "detach");
}

} // namespace
} // namespace vantrel::testing
