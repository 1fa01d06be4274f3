// The model and option commands through the document's command table, over the real document,
// its SQLite project database and a real forecast: Croston's on an item gives it the
// intermittent-data model and the re-forecast uses it, the modifiers reach the project
// database on save, and the rules refuse what cannot run, each with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/commands/document/document_command_table.h"
#include "app/commands/document/program_relaunch.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kCroston = 2270;
constexpr int kExpert = 2272;
constexpr int kRemoveModifiers = 2339;
constexpr int kRemoveModifiersContext = 3560;
constexpr int kOutlierOff = 2316;
constexpr int kExportAll = 2959;
constexpr int kExportCurrentDisplay = 2961;
constexpr int kExportModifiers = 2157;

// The first defined main item of the name, in any letter case; -1 when none.
int ItemNamed(CScriptDoc& doc, const std::string& name) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i)
    if (doc.GetItem(i)->bDefined && EqualsNoCase(doc.GetItem(i)->line.szName, name)) return i;
  return -1;
}

class ModelCommandsTest : public SqliteProjectTest {
 protected:
  // North: P1 sells now and then (zeros between), P2 the month number 1 .. 24.
  std::unique_ptr<CScriptDoc> Forecast() {
    std::string sales = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) sales += ",M" + std::to_string(m);
    sales += "\nNorth,P1,sparse,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) sales += m % 3 == 0 ? ",6" : ",0";
    sales += "\nNorth,P2,rising,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) sales += "," + std::to_string(m);
    sales += "\n";
    auto doc = ReadSqliteProject(sales);
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    EXPECT_TRUE(RunForecast(*doc));
    p1_ = ItemNamed(*doc, "P1");
    doc->AssignActiveIndex(p1_);
    return doc;
  }
  static std::string ModifiersOf(CScriptDoc& doc, int index) {
    return doc.GetItem(index)->line.GetModifierText(false, false);
  }
  long ForecastPosts() const {
    const auto& posted = dispatcher_->Pending();
    return std::count_if(posted.begin(), posted.end(),
                         [](const CommandMessage& message) { return message.id == ID_DATA_FORECAST; });
  }
  int p1_ = -1;
};

TEST_F(ModelCommandsTest, CrostonsOnAnItemIsForecastWithTheIntermittentModelAndSaved) {
  auto doc = Forecast();
  doc->Options().AutoRecalc = 1;
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterDocumentCommands(registry, *doc, session, HeadlessCommandWindows());
  ASSERT_TRUE(registry.Update(kCroston).enabled) << registry.Update(kCroston).reason;
  const long before = ForecastPosts();
  ASSERT_TRUE(registry.Route({kCroston, 0, 0}));
  EXPECT_FALSE(session.Failed());
  EXPECT_NE(ModifiersOf(*doc, p1_).find("\\INTER"), std::string::npos) << ModifiersOf(*doc, p1_);
  EXPECT_EQ(ForecastPosts(), before + 1) << "automatic re-forecast";
  EXPECT_TRUE(doc->GetItem(p1_)->bForecastPending);

  EXPECT_TRUE(RunForecast(*doc));
  CItem& item = *doc->GetItem(p1_);
  EXPECT_FALSE(item.bForecastPending);
  ASSERT_NE(item.line.pModel, nullptr);
  EXPECT_EQ(item.line.options.GetModelType(), 6) << "intermittent data";
  // Worked by hand: a sale of 6 every third month.
  EXPECT_EQ(item.GetModelDescription(), "INTER(3.00,6.00)");

  // The save's modifier export writes the item's new modifiers to the project database.
  EXPECT_TRUE(doc->Database().Exports().IsPending(PendingExport::Modifiers));
  ASSERT_TRUE(doc->Database().Exports().ExportAllModifiers());
  const std::string stored = data::QueryTextValue(
      Connection(*doc), "SELECT Modifier FROM " + Db(*doc).SqlTableName(data::zelt::kModifiers) +
                            " WHERE ItemId = " + std::to_string(item.nDbItemId));
  EXPECT_NE(stored.find("INTER"), std::string::npos) << stored;

  // Back to expert selection: the model part goes, nothing else is written.
  ASSERT_TRUE(registry.Route({kExpert, 0, 0}));
  EXPECT_EQ(ModifiersOf(*doc, p1_).find("INTER"), std::string::npos) << ModifiersOf(*doc, p1_);
}

TEST_F(ModelCommandsTest, TheRulesSayWhyTheyRefuse) {
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterDocumentCommands(registry, *doc, session, HeadlessCommandWindows());
  EXPECT_FALSE(registry.Update(kRemoveModifiers).enabled) << "the line holds only the name";
  EXPECT_NE(registry.Update(kRemoveModifiers).reason.find("nothing besides its name"), std::string::npos);
  ASSERT_TRUE(registry.Route({kCroston, 0, 0}));
  EXPECT_TRUE(registry.Update(kRemoveModifiers).enabled);
  ASSERT_TRUE(registry.Route({kRemoveModifiers, 0, 0}));
  EXPECT_EQ(ModifiersOf(*doc, p1_).find("INTER"), std::string::npos);

  doc->HierarchyEditing().LockForecasts();
  for (const int id : {kCroston, kExpert, kRemoveModifiers, kOutlierOff}) {
    SCOPED_TRACE(id);
    const CommandUpdate update = registry.Update(id);
    EXPECT_FALSE(update.enabled);
    EXPECT_FALSE(update.reason.empty());
  }
  doc->HierarchyEditing().UnlockForecasts();
  doc->AssignActiveIndex(ItemNamed(*doc, "North"));
  EXPECT_TRUE(registry.Update(kCroston).enabled) << "a group takes a model";
  EXPECT_FALSE(registry.Update(kOutlierOff).enabled) << "but no outlier mode of its own";
}

// While the compare-forecasts bar shows, Remove Modifiers hands expert selection to the bar,
// also for an item whose line holds only its name, and the item keeps its line; the context
// menu's Remove Modifiers and the model keywords wait for the bar to close.
TEST_F(ModelCommandsTest, RemoveModifiersSetsTheComparisonToExpertWhileTheBarShows) {
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  std::vector<std::string> handed;
  CommandWindows windows = HeadlessCommandWindows();
  windows.compareBarModel = [&handed](const std::string& text) { handed.push_back(text); };
  RegisterDocumentCommands(registry, *doc, session, std::move(windows));
  const std::string line = ModifiersOf(*doc, p1_);
  UseDataSourcesUi(*doc, std::make_shared<CompareBarShown>());
  EXPECT_TRUE(registry.Update(kRemoveModifiers).enabled) << registry.Update(kRemoveModifiers).reason;
  ASSERT_TRUE(registry.Route({kRemoveModifiers, 0, 0}));
  EXPECT_FALSE(session.Failed());
  EXPECT_EQ(handed, std::vector<std::string>{"\\EXPERT"});
  EXPECT_EQ(ModifiersOf(*doc, p1_), line);
  EXPECT_FALSE(doc->GetItem(p1_)->bForecastPending);
  for (const int id : {kRemoveModifiersContext, kCroston}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(registry.Update(id).enabled);
    EXPECT_FALSE(registry.Update(id).reason.empty());
  }
}

// A run without the bar (batch) keeps Remove Modifiers' own rule.
TEST_F(ModelCommandsTest, RemoveModifiersWithoutABarKeepsItsOwnRule) {
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterDocumentCommands(registry, *doc, session, HeadlessCommandWindows());
  UseDataSourcesUi(*doc, std::make_shared<CompareBarShown>());
  EXPECT_FALSE(registry.Update(kRemoveModifiers).enabled);
}

TEST_F(ModelCommandsTest, TheExportScopeButtonsStayCheckedByTheProjectsScope) {
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterDocumentCommands(registry, *doc, session, HeadlessCommandWindows());
  ASSERT_TRUE(registry.Route({kExportAll, 0, 0}));
  EXPECT_EQ(doc->Options().ExportItems, 2);
  EXPECT_TRUE(registry.Update(kExportAll).checked);
  EXPECT_FALSE(registry.Update(kExportCurrentDisplay).checked);
  doc->SetProjectState(kStateScriptDefined);
  EXPECT_FALSE(registry.Update(kExportAll).enabled);
  EXPECT_TRUE(registry.Update(kExportAll).checked) << "checked while disabled";
}

// A settings window that records which dialogs were opened and answers as told.
class RecordingSettingsWindow final : public ModelSettingsWindow {
 public:
  std::string WhyNotShown(int) const override { return why; }
  bool Open(int command) override {
    opened.push_back(command);
    return answer;
  }
  std::string why;
  bool answer = true;
  std::vector<int> opened;
};

TEST_F(ModelCommandsTest, TheSettingsDialogsOpenThroughTheirWindowAndSayWhyNot) {
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  CommandWindows windows = HeadlessCommandWindows();
  auto window = std::make_shared<RecordingSettingsWindow>();
  windows.modelSettings = window;
  RegisterDocumentCommands(registry, *doc, session, std::move(windows));
  const std::vector<int> dialogs = {2276, 3089, 2288, 2287, 2280, 3130, 2264, 2291, 2267};
  for (const int id : dialogs) {
    ASSERT_TRUE(registry.Update(id).enabled) << id << ": " << registry.Update(id).reason;
    ASSERT_TRUE(registry.Route({id, 0, 0})) << id;
  }
  EXPECT_EQ(window->opened, dialogs);
  EXPECT_FALSE(session.Failed());
  // A dialog that could not open fails the command.
  window->answer = false;
  ASSERT_TRUE(registry.Route({2276, 0, 0}));
  EXPECT_TRUE(session.Failed());
  // The window's reason, and the model rule before it, disable the entries.
  window->why = "no window here";
  EXPECT_EQ(registry.Update(2291).reason, "no window here");
  doc->AssignActiveIndex(-1);
  EXPECT_FALSE(registry.Update(2291).enabled);
  EXPECT_NE(registry.Update(2291).reason, "no window here");
}

TEST_F(ModelCommandsTest, ARunWithoutWindowsShowsNoSettingsDialog) {
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterDocumentCommands(registry, *doc, session, HeadlessCommandWindows());
  EXPECT_FALSE(registry.Update(2276).enabled);
  EXPECT_EQ(registry.Update(2276).reason, kReasonShowsNoWindows);
  CommandWindows missing = HeadlessCommandWindows();
  missing.modelSettings.reset();
  CommandRegistry other;
  EXPECT_THROW(RegisterDocumentCommands(other, *doc, session, std::move(missing)), std::invalid_argument);
}

// Model Settings (2790) of the report grid opens the settings command of the active item's model:
// the item's own model decides, a model without settings and expert selection say why not.
TEST_F(ModelCommandsTest, ModelSettingsFollowsTheSettingsCommandOfTheItemsModel) {
  constexpr int kModelSettings = 2790;
  constexpr int kHolt = 2277;
  constexpr int kSmoothingSettings = 2276;
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterDocumentCommands(registry, *doc, session, HeadlessCommandWindows());
  const auto forecastAgain = [&doc] {
    doc->RunState().RequestBulkForecast();
    return RunForecast(*doc);
  };
  ASSERT_TRUE(registry.Route({kCroston, 0, 0}));
  EXPECT_EQ(registry.Update(kModelSettings).reason, "The active item has no forecast.");
  ASSERT_TRUE(forecastAgain());
  EXPECT_EQ(registry.Update(kModelSettings).reason, "The item's model has no settings dialog.");
  ASSERT_TRUE(registry.Route({kHolt, 0, 0}));
  ASSERT_TRUE(forecastAgain());
  EXPECT_EQ(registry.Update(kModelSettings), registry.Update(kSmoothingSettings))
      << "the smoothing settings decide; a run without windows shows none";
  EXPECT_EQ(registry.Update(kModelSettings).reason, kReasonShowsNoWindows);
  doc->GetItem(p1_)->line.ClearModel();
  EXPECT_EQ(registry.Update(kModelSettings).reason,
            "Expert selection chose the model: it has no settings of its own.");
}

// The modifiers export writes a workbook that names each item carrying modifiers by its keys
// with its modifier text; it is refused while the forecasts are locked.
TEST_F(ModelCommandsTest, TheModifiersExportWritesEachItemsModifiersIntoAWorkbook) {
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterDocumentCommands(registry, *doc, session, HeadlessCommandWindows());
  ASSERT_TRUE(registry.Route({kCroston, 0, 0}));
  doc->Location().SetTitle("Shop");
  doc->Options().OutputDirectory = output_.string() + "/";
  std::filesystem::create_directories(output_);
  const std::string path = (output_ / "Shop_Modifiers.xlsx").string();
  dialogs_->saveFileName = path;
  ASSERT_TRUE(registry.Update(kExportModifiers).enabled) << registry.Update(kExportModifiers).reason;
  ASSERT_TRUE(registry.Route({kExportModifiers, 0, 0}));
  EXPECT_FALSE(session.Failed());
  ASSERT_EQ(dialogs_->saveRequests.size(), 1u);
  EXPECT_EQ(dialogs_->saveRequests[0].fileName, "Shop_Modifiers.xlsx");

  app::CSheetTable written;
  std::string copy = path;
  ASSERT_TRUE(ReadExcelSheet(*doc, {}, copy, written, 0, true));
  std::vector<std::vector<std::string>> rows;
  for (int row = written.GetFirstRow(); row <= written.GetLastRow(); ++row) {
    std::vector<std::string> cells;
    for (int column = written.GetFirstColumn(); column <= written.GetLastColumn(); ++column)
      cells.push_back(written.GetTextOrNull(row, column));
    rows.push_back(std::move(cells));
  }
  ASSERT_EQ(rows.size(), 2u) << "the heading and P1, the one item with modifiers";
  EXPECT_EQ(rows[0].back(), "Modifier");
  EXPECT_EQ(rows[1][0], "NORTH") << "the keys as the project holds them";
  EXPECT_EQ(rows[1][1], "P1");
  EXPECT_EQ(rows[1].back(), "\\INTER");

  doc->HierarchyEditing().LockForecasts();
  EXPECT_EQ(registry.Update(kExportModifiers).reason, "The project's forecasts are locked.");
}

// A relaunch utility that records its starts and answers as told.
class FakeRelauncher final : public ProgramRelauncher {
 public:
  FakeRelauncher(bool starts, std::string logLine) : starts_(starts), logLine_(std::move(logLine)) {}
  [[nodiscard]] bool StartRelauncher(std::string& logLine) override {
    ++started;
    logLine = logLine_;
    return starts_;
  }
  int started = 0;

 private:
  bool starts_;
  std::string logLine_;
};

// Expert Selection with the Shift key held writes no model and restarts the program: a
// modified project gets the save question first, and the exit is posted only once the
// relaunch utility runs; otherwise the program stays with the project as it was.
TEST_F(ModelCommandsTest, ShiftWithExpertSelectionRestartsTheProgramWithoutLosingWork) {
  using platform::PromptAnswer;
  struct Case {
    const char* name;
    bool modified;
    std::optional<PromptAnswer> answer; // the save question's answer; none: not asked
    bool starts;                        // the relaunch utility starts
    int started;
    bool exits;
    bool modifiedAfter;
    bool failed;
  };
  const Case cases[] = {
      {"saved project", false, std::nullopt, true, 1, true, false, false},
      {"cancelled", true, PromptAnswer::Cancel, true, 0, false, true, false},
      {"changes dropped", true, PromptAnswer::No, true, 1, true, false, false},
      {"saved first", true, PromptAnswer::Yes, true, 1, true, false, false},
      {"utility missing", true, PromptAnswer::No, false, 1, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Forecast();
    doc->Settings()->Options.ProjectLog = 1;
    doc->Settings()->Paths.ProjectDirectory = projects_.string() + "/";
    doc->Location().SetPathName((projects_ / "Plan.VTProj").string());
    doc->Location().SetProjectFilePath(doc->Location().PathName());
    doc->Location().MarkNamed();
    Session session(RunMode::Interactive, prompt_);
    CommandRegistry registry;
    CommandWindows windows = HeadlessCommandWindows();
    auto relauncher = std::make_shared<FakeRelauncher>(c.starts, "Error - invalid product type");
    windows.relauncher = relauncher;
    RegisterDocumentCommands(registry, *doc, session, windows);
    ASSERT_TRUE(registry.Route({IDM_MODEL_LINEAR, 0, 0}));
    const std::string line = ModifiersOf(*doc, p1_);
    ASSERT_NE(line.find("CFIT=LINE"), std::string::npos) << line;
    doc->SetModified(c.modified);
    if (c.answer) prompt_->QueueAnswer(*c.answer);
    const std::size_t asked = prompt_->Messages().size();
    const auto exits = [&] {
      return std::count_if(dispatcher_->Pending().begin(), dispatcher_->Pending().end(),
                           [](const CommandMessage& message) { return message.id == ID_APP_EXIT; });
    };

    ASSERT_TRUE(registry.Route({kExpert, 0, kCommandShiftHeld}));
    EXPECT_EQ(ModifiersOf(*doc, p1_), line) << "no model is written";
    EXPECT_EQ(relauncher->started, c.started);
    EXPECT_EQ(exits(), c.exits ? 1 : 0);
    EXPECT_EQ(doc->IsModified(), c.modifiedAfter);
    EXPECT_EQ(session.Failed(), c.failed);
    const std::vector<platform::PromptMessage> messages = prompt_->Messages();
    if (c.answer) {
      ASSERT_GT(messages.size(), asked);
      EXPECT_EQ(messages[asked].buttons, platform::PromptButtons::YesNoCancel) << messages[asked].text;
    }
    if (c.answer == PromptAnswer::Yes) {
      EXPECT_TRUE(std::filesystem::exists(projects_ / "Plan.VTProj"));
    }
    if (!c.starts) {
      EXPECT_EQ(messages.back().text, platform::GetResourceString(platform::kIdsRelaunchNotStarted));
      // The project log holds the line, or the run keeps it until the project has a file.
      std::string logged;
      for (const std::string& kept : doc->RunSession().LogLinesKept().Lines()) logged += kept;
      if (const std::string log = doc->GetProjectLogPath(); !log.empty()) {
        std::ifstream file(log);
        logged.append(std::istreambuf_iterator<char>(file), {});
      }
      EXPECT_NE(logged.find("Error - invalid product type"), std::string::npos)
          << "the utility's error line is in the log: " << logged;
    }
    if (!c.answer) {
      EXPECT_EQ(messages.size(), asked) << "a saved project is not asked about";
    }
  }
}

// Without the Shift key Expert Selection returns the item to expert selection, and a run
// without windows cannot restart the program.
TEST_F(ModelCommandsTest, ExpertSelectionWithoutShiftWritesTheModelAndARunWithoutWindowsHasNoRestart) {
  auto doc = Forecast();
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterDocumentCommands(registry, *doc, session, HeadlessCommandWindows());
  ASSERT_TRUE(registry.Route({IDM_MODEL_LINEAR, 0, 0}));
  ASSERT_TRUE(registry.Route({kExpert, 0, kCommandCtrlHeld}));
  EXPECT_EQ(ModifiersOf(*doc, p1_).find("CFIT"), std::string::npos) << ModifiersOf(*doc, p1_);

  doc->SetModified(false);
  ASSERT_TRUE(registry.Route({kExpert, 0, kCommandShiftHeld}));
  EXPECT_TRUE(session.Failed());
  EXPECT_EQ(prompt_->Messages().back().text, platform::GetResourceString(platform::kIdsRelaunchNotStarted));
  EXPECT_TRUE(std::none_of(dispatcher_->Pending().begin(), dispatcher_->Pending().end(),
                           [](const CommandMessage& message) { return message.id == ID_APP_EXIT; }));

  CommandWindows windows = HeadlessCommandWindows();
  windows.relauncher = nullptr;
  CommandRegistry other;
  EXPECT_THROW(RegisterDocumentCommands(other, *doc, session, windows), std::invalid_argument);
}

} // namespace
} // namespace vantrel::testing
