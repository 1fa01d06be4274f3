// The desktop window and the batch run register the one document command table: on the same
// forecast project they offer the same document commands alike, except where the run's
// policy decides; every entry of the ribbon is offered or says why not; and the report
// exports, the numeric output and Add to Archive run from the window and write their files.
#include "app/document/document/seams/document_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/batch/batch_chain.h"
#include "app/commands/collaboration/collaboration_commands.h"
#include "app/commands/document/model_settings_window.h"
#include "app/commands/document_root.h"
#include "app/commands/registry/command_registry.h"
#include "app/commands/reports/output_design_sheet.h"
#include "app/commands/reports/report_settings_commands.h"
#include "app/core/session/session.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/editing/event_schedules.h"
#include "app/document/editing/item_clipboard.h"
#include "app/document/editing/level_order.h"
#include "app/document/editing/option_modifiers.h"
#include "app/document/editing/product_mapping_command.h"
#include "app/document/project_io/close_project.h"
#include "app/document/project_io/project_open.h"
#include "app/document/views/view_command_ids.h"
#include "app/ui/graph/graph_commands.h"
#include "app/ui/ribbon/ribbon_model.h"
#include "app/ui/shell/unhandled_command.h"
#include "app/ui/shell/window_area_views.h"
#include "app/ui/shell/wx/main_frame.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// Each document command the registry handles, with how it shows.
std::map<int, CommandUpdate> DocumentCommands(const CommandRegistry& registry) {
  std::map<int, CommandUpdate> commands;
  for (const int id : registry.HandledIds(CommandTarget::Document)) commands[id] = registry.Update(id);
  return commands;
}

// The document's messages from the index on.
std::vector<std::string> MessagesSince(const CScriptDoc& doc, std::size_t from) {
  std::vector<std::string> texts;
  const std::vector<MessageEntry>& entries = doc.Messages().Entries();
  for (std::size_t i = from; i < entries.size(); ++i) texts.push_back(entries[i].text);
  return texts;
}

std::set<int> Ids(const std::map<int, CommandUpdate>& commands) {
  std::set<int> ids;
  for (const auto& [id, update] : commands) ids.insert(id);
  return ids;
}

// The forecast example project open, its first product active.
class DocumentCommandsTest : public desktop_test::OpenProjectTest {
 protected:
  // The example converted and forecast once for all tests, which opens without either step.
  void SetUp() override { OpenAndSelectTheFirstProduct(true); }
  void OpenAndSelectTheFirstProduct(bool forecastCopy) {
    OpenBatchExample(forecastCopy);
    if (!Ready()) return;
    const DriveResult selected = driver_->SelectItem({"R1", "C1", "P0001"});
    ASSERT_TRUE(selected.ok) << selected.reason;
    ASSERT_TRUE(driver_->WaitIdle());
    // The window's 250 ms pass over the ribbon's states.
    Frame().Ribbon().RefreshStates();
    ASSERT_TRUE(driver_->WaitIdle());
  }
};

class ConvertingOpenDocumentCommandsTest : public DocumentCommandsTest {
 protected:
  // The project as the batch run made it: the open converts it to the desktop's locale and
  // forecasts it again, which leaves its exports waiting, as the tests below expect.
  void SetUp() override { OpenAndSelectTheFirstProduct(false); }
};

// The reasons the run's policy gives for a command it does not offer.
bool IsPolicyReason(const std::string& reason) {
  return reason == kReasonShowsNoWindows || reason == kReasonFollowsNoJobOptions;
}

TEST_F(ConvertingOpenDocumentCommandsTest, TheBatchRunAndTheDesktopOfferTheSameDocumentCommandsAlike) {
  if (!Ready()) return;
  // Both runs forecast the project once more and hold it unmodified.
  Frame().RouteCommand(ID_DATA_FORECAST);
  ASSERT_TRUE(driver_->WaitIdle());
  Doc().SetModified(false);
  const std::map<int, CommandUpdate> desktop = DocumentCommands(Frame().Registry());
  const std::string project = Doc().Location().PathName();
  const KeyPath active = {"R1", "C1", "P0001"};
  // The window lets go of the project; a batch run, wired as the program wires it, opens the
  // same file. The desktop's start is under another locale: the question of converting the
  // project's numbers gets the answer the window's user gave.
  const std::shared_ptr<CAppSettings> settings = Doc().RunSession().SharedSettings();
  ASSERT_TRUE(Frame().CloseProject());
  // The run keeps the project's forecast (/NOFORECAST): the window's process reads no input
  // under the desktop's locale.
  BatchJobOptions& job = settings->Options.BatchJob;
  const std::uint8_t noForecast = std::exchange(job.NoForecast, std::uint8_t{1});
  auto prompt = std::make_shared<platform::RecordingUserPrompt>();
  if (desktop_test::StartedUnderGermanLocale()) prompt->QueueAnswer(platform::PromptAnswer::Ok);
  auto session = std::make_shared<Session>(RunMode::Batch, prompt, nullptr, settings);
  auto chain = std::make_shared<BatchChain>(*session);
  const std::unique_ptr<CScriptDoc> batchDoc =
      CScriptDoc::CreateObject(MakeDocumentServices(DocumentRunKind::Batch, session, chain));
  job.NoForecast = noForecast;
  chain->Bind(*batchDoc);
  ASSERT_TRUE(OnOpenDocument(*batchDoc, project)) << ::testing::PrintToString(MessagesSince(*batchDoc, 0));
  ASSERT_GE(batchDoc->GetProjectState(), kStateForecastMade)
      << ::testing::PrintToString(MessagesSince(*batchDoc, 0));
  chain->Send({ID_DATA_FORECAST});
  batchDoc->SetActiveIndex(batchDoc->MainItems().FindItemByPath(active));
  batchDoc->SetModified(false);
  const std::map<int, CommandUpdate> batch = DocumentCommands(chain->Registry());
  OnCloseDocument(*batchDoc);

  EXPECT_EQ(Ids(desktop), Ids(batch)) << "one table";
  EXPECT_GT(desktop.size(), 150u);
  std::set<int> differing;
  for (const auto& [id, shown] : desktop) {
    const auto found = batch.find(id);
    if (found == batch.end() || found->second.enabled == shown.enabled) continue;
    const CommandUpdate& refused = shown.enabled ? found->second : shown;
    // The window withholds the reports it has no window for; the batch run writes them.
    const int kind = ViewKindOpenedBy(id);
    if (!shown.enabled && kind >= 0 && !WindowAreaShowsViewKind(kind)) {
      EXPECT_EQ(refused.reason, ViewWindowNotBuiltReason(kind)) << id;
      continue;
    }
    differing.insert(id);
    EXPECT_TRUE(IsPolicyReason(refused.reason))
        << id << (shown.enabled ? " (the batch run's)" : " (the window's)") << ": " << refused.reason;
  }
  // The override step follows job options; the rename box, the data-source manager, the
  // forecast report's settings sheet, the Options sheet, the outlier settings sheet, the model
  // settings dialogs and their dispatch, the machine-learning, component model and dynamic
  // regression dialogs, the fixed-value dialogs, the hierarchy order dialog, the start dates,
  // event codes and create-helper dialogs, the exception reports' settings, the archive control
  // panel and the archived override sets, the output design sheets, the query designer, the
  // ERP output settings, the collaboration managers, the product mapping window and the super
  // project's management window are windows.
  EXPECT_EQ(differing, (std::set<int>{ID_BATCH_OVERRIDES,
                                      ID_ITEM_RENAME,
                                      ID_DATA_SOURCES,
                                      IDM_FORECAST_REPORT_SETTINGS,
                                      IDM_OUTLIER_SETTINGS,
                                      IDM_OUTLIER_SETTINGS_MENU_CMD,
                                      ID_DATA_OPTIONS,
                                      IDM_MODEL_EXSM_CUSTOM,
                                      IDM_MODEL_SMA_CUSTOM,
                                      IDM_MODEL_SALYP,
                                      IDM_MODEL_SALYI,
                                      IDM_MODEL_FIXED,
                                      IDM_MODEL_SIMPLEST,
                                      IDM_MODEL_BASS,
                                      IDM_MODEL_ANALOG,
                                      IDM_MODEL_USER_DEF,
                                      IDM_FIXED_VALUE_AFTER,
                                      IDM_MODEL_SET_TO_ZERO_AFTER,
                                      IDM_MODEL_ARIMA_CUSTOM,
                                      IDM_EXCEPT_WATERFALL_SETTINGS,
                                      IDM_EXCEPT_VS_HIST_SETTINGS,
                                      IDM_EXCEPT_FC_ACCURACY_SETTINGS,
                                      IDM_MODEL_MACH_LEARN_MANAGE,
                                      IDM_MODEL_COMPONENT,
                                      IDM_MODEL_COMPONENT_MANAGE,
                                      IDM_HIER_LEVEL_REORDER,
                                      IDM_SPEC_START_DATES,
                                      IDM_MODEL_DYN_REGR,
                                      IDM_MODEL_DYN_REGR_MANAGE,
                                      IDM_NAV_CREATE_HELPER,
                                      ID_SET_EVENT_CODES,
                                      ID_MODEL_SETTINGS_OF_ITEM,
                                      IDM_EXCEPT_VS_ARCH_SETTINGS,
                                      IDM_EXCEPT_VS_CUSTOM_SETTINGS,
                                      IDM_EXCEPT_FVA_GLOBAL_SETTINGS,
                                      ID_ZELT_DATABASE_INFO,
                                      ID_ZELT_IMPORT_OVERRIDES,
                                      ID_ITEM_REPORT_DESIGN,
                                      ID_NUMERIC_OUTPUT_DESIGN,
                                      ID_QUERY_REPORT_DESIGN,
                                      ID_EPICOR_OUTPUT_SETTINGS,
                                      IDM_EXCEL_COLLABORATION,
                                      ID_OPEN_EXCEL_COLLABORATION,
                                      IDM_PROJECT_COLLABORATION,
                                      IDM_PRODUCT_MAPPING,
                                      ID_PROJECT_MGMT}));
}

// The graph windows' commands and the graph settings are registered with each project, so
// they are handled again after one project is closed and another opened.
TEST_F(DocumentCommandsTest, TheGraphCommandsAreHandledAgainInTheNextProject) {
  if (!Ready()) return;
  const auto expectGraphCommands = [this] {
    for (const int id : {ID_GRAPH_FORMAT, kCmdDiagnosticsSettings, kCmdGraphYearOverYear}) {
      SCOPED_TRACE(id);
      EXPECT_EQ(Frame().Registry().HandlerOf(id), CommandTarget::ActiveView);
    }
  };
  expectGraphCommands();
  Doc().SetModified(false);
  ASSERT_TRUE(Frame().CloseProject());
  ASSERT_TRUE(driver_->WaitIdle());
  OpenProject(desktop_test::ExampleProject());
  if (!Ready()) return;
  expectGraphCommands();
}

TEST_F(ConvertingOpenDocumentCommandsTest, EveryRibbonEntryIsOfferedOrSaysWhyAndTheExportsWriteTheirFiles) {
  if (!Ready()) return;
  const nlohmann::json elements = driver_->Dump()["ribbon"]["elements"];
  // The list the window's ribbon shows, kept for whoever reads the run.
  std::ofstream(desktop_test::ArtifactFile("DocumentCommandsTest.Ribbon").replace_extension(".json"))
      << elements.dump(1) << std::endl;
  EXPECT_EQ(elements.size(), 221u);
  for (const auto& [id, element] : elements.items()) {
    if (element["enabled"].get<bool>()) continue;
    const std::string reason = element["reason"];
    EXPECT_FALSE(reason.empty()) << id << " " << element["label"] << " is disabled without a reason";
    if (element.contains("tooltip")) {
      EXPECT_EQ(element["tooltip"], reason) << id << " shows why as its tooltip";
    }
  }
  // With the item active, the report exports are offered: the item, override and exception
  // reports and the forecast report workbook, whose table is the document's sheet.
  for (const int id : {ID_EXPORT_ITEM_REPORT, ID_EXPORT_OVERRIDES_REPORT, IDM_EXPORT_EXCEPT_VS_HIST,
                       ID_EXPORT_FORECAST_REPORT})
    EXPECT_TRUE(elements[std::to_string(id)]["enabled"].get<bool>())
        << id << " " << elements[std::to_string(id)]["reason"];
  EXPECT_TRUE(Frame().Registry().Update(ID_ADD_TO_ARCHIVE).enabled)
      << Frame().Registry().Update(ID_ADD_TO_ARCHIVE).reason;
  // The tracking report's table has no source yet: its export says so.
  EXPECT_EQ(Frame().Registry().Update(ID_EXPORT_TRACKING_REPORT).reason,
            "The report workbook has no source for the table of Tracking Report yet.");

  const std::filesystem::path folder = desktop_test::Scratch() / "exports";
  // Each export must add its own file, so the folder starts empty on every run.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Doc().Options().OutputDirectory = folder.string() + "/";
  const auto filesIn = [&folder] {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files.insert(entry.path().filename());
    return files;
  };
  // An export asks for its file in the toolkit's own file chooser, which the harness cannot
  // answer: the entries are clicked with nobody to ask, so each export writes the file it
  // proposes into the output folder, as the planner's OK in the chooser would.
  Session& run = Doc().RunSession();
  run.ClearFailure();
  run.SetMode(RunMode::Batch);
  for (const int id :
       {ID_EXPORT_ITEM_REPORT, ID_EXPORT_OVERRIDES_REPORT, IDM_EXPORT_EXCEPT_VS_HIST,
        IDM_EXPORT_EXCEPT_CUSTOM, IDM_EXPORT_EXCEPT_FORECASTS_VS_ARCH, IDM_EXPORT_EXCEPT_ARCH_VS_ACTUAL,
        IDM_EXPORT_EXCEPT_WATERFALL, ID_SAVE_NUMERIC_OUTPUT, ID_EXPORT_FORECAST_REPORT}) {
    SCOPED_TRACE(id);
    const std::set<std::string> before = filesIn();
    const std::size_t messagesBefore = Doc().Messages().Size();
    const DriveResult clicked = driver_->ClickRibbon(id);
    ASSERT_TRUE(clicked.ok) << clicked.reason;
    ASSERT_TRUE(driver_->WaitIdle());
    EXPECT_GT(filesIn().size(), before.size())
        << ::testing::PrintToString(MessagesSince(Doc(), messagesBefore));
  }
  // Add to Archive is no ribbon entry: it runs as its command, and what was pending is archived.
  const std::size_t messagesBefore = Doc().Messages().Size();
  ASSERT_TRUE(driver_->Command(ID_ADD_TO_ARCHIVE).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_FALSE(Frame().Registry().Update(ID_ADD_TO_ARCHIVE).enabled) << "nothing is pending any more";
  EXPECT_FALSE(run.Failed()) << ::testing::PrintToString(MessagesSince(Doc(), messagesBefore));
  run.SetMode(RunMode::Interactive);
  EXPECT_EQ(filesIn(), (std::set<std::string>{
                           "!BatchExample Item Report.xlsx", "!BatchExample Override Report.xlsx",
                           "!BatchExample Exceptions - Forecast vs History.xlsx",
                           "!BatchExample Exceptions - User-defined.xlsx",
                           "!BatchExample Exceptions - Forecast vs Archive.xlsx",
                           "!BatchExample Exceptions - Forecast Accuracy.xlsx",
                           "!BatchExample Exceptions - Waterfall.xlsx", "!BatchExample Numeric Output.xlsx",
                           "!BatchExample Forecast Report.xlsx"}));
}

// The automatic update check that an opened project posts is the window's command: the
// window handles it (this run has no settings file, so it asks nothing) and adds no message
// of a command nobody performs.
TEST_F(DocumentCommandsTest, TheUpdateCheckAProjectPostsIsHandled) {
  if (!Ready()) return;
  EXPECT_EQ(Frame().Registry().HandlerOf(ID_CHECK_FOR_UPDATES), CommandTarget::Frame);
  EXPECT_TRUE(Frame().Registry().Update(ID_CHECK_FOR_UPDATES).enabled);
  const std::size_t before = Doc().Messages().Size();
  EXPECT_TRUE(Frame().RouteCommand(ID_CHECK_FOR_UPDATES));
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(Doc().Messages().Size(), before) << ::testing::PrintToString(MessagesSince(Doc(), before));
}

// A command the document posts that no target handles is a fault for the developers' log:
// no box, no message in the project's list, nothing in the status bar. The update check an
// opened project posts is handled and logs nothing either.
TEST_F(DocumentCommandsTest, ACommandNobodyHandlesIsLoggedAndShowsTheUserNothing) {
  if (!Ready()) return;
  constexpr int kNobodysCommand = 2999;
  ASSERT_FALSE(Frame().Registry().HandlerOf(kNobodysCommand));
  const struct {
    int id;
    bool logged;
  } cases[] = {{kNobodysCommand, true}, {ID_CHECK_FOR_UPDATES, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::size_t boxes = driver_->Boxes().Shown().size();
    const std::size_t messages = Doc().Messages().Size();
    Frame().SetStatusText("before");
    ::testing::internal::CaptureStderr();
    Doc().Dispatcher().Post({c.id, 4, 5});
    const bool idle = driver_->WaitIdle();
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(idle);
    EXPECT_EQ(driver_->Boxes().Shown().size(), boxes) << "no box";
    EXPECT_EQ(Doc().Messages().Size(), messages) << ::testing::PrintToString(MessagesSince(Doc(), messages));
    EXPECT_EQ(Frame().StatusText(), "before");
    const std::string line = UnhandledCommandLine({c.id, 4, 5});
    EXPECT_EQ(log.find(line) != std::string::npos, c.logged) << log;
  }
  EXPECT_EQ(UnhandledCommandLine({kNobodysCommand, 4, 5}),
            "VantrelZelt: program fault: command 2999 (wParam 4, lParam 5) has no handler.");
}

// A report command whose window the window area does not have is disabled, its tooltip
// saying so, on a forecast project with an active item (where its document rule would offer
// it); no enabled ribbon entry opens a kind without a window, and each enabled entry has a
// handler. A withheld command sent all the same makes no window.
TEST_F(DocumentCommandsTest, NoEnabledReportCommandOpensAnEmptyWindow) {
  if (!Ready()) return;
  const nlohmann::json elements = driver_->Dump()["ribbon"]["elements"];
  std::ofstream(desktop_test::ArtifactFile("DocumentCommandsTest.WithheldReports").replace_extension(".json"))
      << elements.dump(1) << std::endl;
  for (const auto& [key, element] : elements.items()) {
    const int id = std::stoi(key);
    if (!element["enabled"].get<bool>()) continue;
    // Labels show text, and a menu opens its entries, which are elements of their own.
    const RibbonElement* shown = Frame().Ribbon().Model().FindRibbonElement(id);
    ASSERT_NE(shown, nullptr) << id;
    if (shown->kind == RibbonKind::Label || shown->kind == RibbonKind::Separator || !shown->items.empty())
      continue;
    EXPECT_TRUE(Frame().Registry().HandlerOf(id)) << id << " " << element["label"] << " has no handler";
    const int kind = ViewKindOpenedBy(id);
    EXPECT_TRUE(kind < 0 || WindowAreaShowsViewKind(kind))
        << id << " " << element["label"] << " kind " << kind;
  }
  // The outlier report has its window now: its view and show entries are offered.
  for (const int command : {ID_VIEW_OUTLIER_REPORT, ID_SHOW_OUTLIER_REPORT}) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(Frame().Registry().Update(command).enabled) << Frame().Registry().Update(command).reason;
  }
  // Every withheld command is so too, the ERP output and its show entry among them.
  std::set<int> withheld;
  for (const WithheldViewCommand& entry : ViewCommandsWithoutWindow()) {
    withheld.insert(entry.command);
    EXPECT_EQ(Frame().Registry().Update(entry.command),
              DisabledBecause(ViewWindowNotBuiltReason(entry.kind)));
  }
  // Every report kind has its window now, the tracking and value-added reports among them.
  EXPECT_TRUE(withheld.empty()) << ::testing::PrintToString(withheld);
  for (const int shown :
       {ID_VIEW_ITEM_REPORT, ID_VIEW_NUMERIC_OUTPUT, ID_VIEW_EPICOR_OUTPUT, ID_VIEW_OVERRIDE_REPORT_ZELT,
        ID_VIEW_EXCEPTIONS_VS_HIST, ID_VIEW_FVA_REPORT, ID_SHOW_FVA_REPORT, ID_VIEW_TRACKING_REPORT})
    EXPECT_FALSE(withheld.contains(shown)) << shown;
  // The value-added report needs two archived origins, which this project has not: the ribbon
  // shows that reason as the button's tooltip, not a missing window.
  const int fva = static_cast<int>(ViewKind::ForecastValueAdded);
  const nlohmann::json item = elements[std::to_string(ID_SHOW_FVA_REPORT)];
  EXPECT_FALSE(item["enabled"].get<bool>());
  EXPECT_NE(item["reason"], ViewWindowNotBuiltReason(fva));
  EXPECT_NE(item["reason"].get<std::string>().find("two archived forecast origins"), std::string::npos)
      << item["reason"];
  // The Reports page shows its withheld reports disabled.
  ASSERT_TRUE(driver_->SelectRibbonCategory(3).ok);
  driver_->WaitIdle();
  driver_->Screenshot(Frame(), desktop_test::ArtifactFile("DocumentCommandsTest.WithheldReports"));
  ASSERT_TRUE(driver_->SelectRibbonCategory(1).ok);
}

} // namespace
} // namespace vantrel::ui
