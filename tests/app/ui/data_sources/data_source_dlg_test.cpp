// The data-source manager's logic over a document with fake items: the status of a slot's
// sources with its colour, the enabling of the rows and buttons, adding and removing
// sources with the awaiting-update mark, the ticks written back to the list, the Update
// commands with their follow-up forecast, Read & Forecast and Update all with their order
// and their refusal of a source that cannot be reached, and Exit's warning.
#include "app/ui/data_sources/data_source_dlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/ui/data_sources/scripted_data_source_windows.h"

namespace vantrel::testing {
namespace {

using ui::CDataSourceDlg;
using ui::ComputeSlotStatus;
using ui::DataSourceImports;

std::string Text(int id) { return platform::GetResourceString(id); }

// The imports, each call written to the log as "<what> <slot>"; every import succeeds
// unless told otherwise.
class RecordingImports final : public DataSourceImports {
 public:
  explicit RecordingImports(std::vector<std::string>& log) : log_(log) {}
  int ImportHelpers(int slot, const std::vector<DataSourceDef>&) override { return Note("helpers", slot, 1); }
  bool UpdateExternalData(int kind, const std::vector<DataSourceDef>&, bool) override {
    return Note("external", kind, 1) >= 0;
  }
  int ReadMappedHistory(const std::vector<DataSourceDef>&) override { return Note("mapped", 15, 1); }
  bool ImportConversions(int slot, const std::vector<DataSourceDef>&) override {
    return Note("conversions", slot, 1) >= 0;
  }
  int ImportModifiers(const std::vector<DataSourceDef>&, bool) override { return Note("modifiers", 7, 1); }
  int ImportOverrides(const std::vector<DataSourceDef>&) override { return Note("overrides", 5, 1); }
  bool ReadHistory(const std::vector<DataSourceDef>&, bool) override {
    return Note("read", 1, readResult) >= 0;
  }
  bool Forecast() override { return Note("forecast", 0, 1) >= 0; }
  void ApplyPendingOverrides() override { Note("apply overrides", 0, 1); }

  int readResult = 1;

 private:
  int Note(const std::string& what, int slot, int result) {
    log_.push_back(what + " " + std::to_string(slot));
    return result;
  }
  std::vector<std::string>& log_;
};

class DataSourceDlgTest : public DocumentTest {
 protected:
  void SetUp() override {
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>(
        [this](const CommandMessage& message) { sent_.push_back(message.id); });
    DocumentServices services = FixtureServices(NewSession(prompt_));
    services.makeItems = [](CScriptDoc&, bool) -> std::unique_ptr<ItemCollection> {
      return std::make_unique<FakeItems>();
    };
    services.database = std::make_unique<FakeDatabase>();
    services.scriptLines = std::make_unique<StoredScriptLines>();
    doc_ = std::make_unique<CScriptDoc>(std::move(services));
    InstallStandInForecastSteps(*doc_);
    doc_->Location().SetTitle("Demand");
  }
  void TearDown() override { ResetSourceAvailabilityCache(false); }

  // A file in the input folder; its source, when added, is stamped with its write time.
  std::string File(const std::string& name) {
    const std::filesystem::path path = input_ / name;
    std::ofstream(path) << "DESCRIPTION\n";
    return path.string();
  }
  // A source of the slot that was read and is up to date.
  void AddReadSource(int slot, const std::string& name) {
    doc_->ProjectSettings().dataSources.AddFile(slot, false, File(name));
    doc_->ProjectSettings().dataSources.sources.back().LastAccessed = CurrentLocalDate();
  }
  // The project with items and data read (a forecast when asked).
  void HaveData(bool forecast) {
    static_cast<FakeItems&>(doc_->MainItems()).count = 3;
    doc_->AssignProjectState(forecast ? kStateForecastMade : kStateDataRead);
  }
  CDataSourceDlg& Dialog() {
    if (!dialog_) {
      dialog_ = std::make_unique<CDataSourceDlg>(*doc_, awaiting_, windows_,
                                                 std::make_unique<RecordingImports>(log_));
      EXPECT_TRUE(dialog_->OnInitDialog());
    }
    return *dialog_;
  }
  std::string Status(int slot) { return Dialog().Row(slot)->status.text; }
  DataSourceList& Sources() { return doc_->ProjectSettings().dataSources; }

  std::unique_ptr<CScriptDoc> doc_;
  ui::SlotAwaitingUpdate awaiting_;
  ScriptedWindows windows_;
  std::vector<std::string> log_;
  std::vector<int> sent_;
  std::unique_ptr<CDataSourceDlg> dialog_;
};

// The status rules in their order, each with its colour (red 206,22,32; dark red 128,0,0;
// teal 0,139,139).
TEST_F(DataSourceDlgTest, StatusTextsAndColoursFollowTheFirstRuleThatApplies) {
  ResetSourceAvailabilityCache(false);
  DataSourceList list;
  list.AddFile(1, false, File("read.csv"));
  DataSourceDef upToDate = list.sources.back();
  upToDate.LastAccessed = CurrentLocalDate();
  DataSourceDef pending = list.sources.back(); // never read
  DataSourceDef missing = upToDate;
  missing.Path = (input_ / "gone.csv").string();
  DataSourceDef newer = upToDate; // the file written 20 s after the stamp
  newer.LastUpdated = platform::OleDate(upToDate.LastUpdated.Value() - 20.0 / 86400.0);

  struct Case {
    std::vector<DataSourceDef> active;
    bool awaiting;
    std::string text;
    Colour colour;
  };
  const std::vector<Case> cases = {
      {{}, false, "", ui::kStatusBlack},
      {{}, true, Text(platform::kIdsStatusAwaitingUpdate), MakeColour(206, 22, 32)},
      {{upToDate}, true, Text(platform::kIdsStatusAwaitingUpdate), MakeColour(206, 22, 32)},
      {{upToDate, missing}, false, Text(platform::kIdsNotFound), MakeColour(128, 0, 0)},
      {{upToDate, pending}, false, Text(platform::kIdsStatusPending), MakeColour(206, 22, 32)},
      {{newer}, false, Text(platform::kIdsStatusAwaitingUpdate), MakeColour(206, 22, 32)},
      {{upToDate}, false, Text(platform::kIdsStatusUpToDate), MakeColour(0, 139, 139)},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ui::SlotStatus status = ComputeSlotStatus(cases[i].active, cases[i].awaiting);
    EXPECT_EQ(status.text, cases[i].text) << "case " << i;
    EXPECT_EQ(status.colour, cases[i].colour) << "case " << i;
  }
  EXPECT_EQ(Text(platform::kIdsStatusUpToDate), "Up to date");
}

TEST_F(DataSourceDlgTest, AnEmptyProjectOffersOnlyTheTypeCombos) {
  CDataSourceDlg& dialog = Dialog();
  for (const ui::SlotRow& row : ui::DataSourceRowTable()) {
    EXPECT_TRUE(dialog.IsEnabled(row.typeCombo)) << row.slot;
    EXPECT_FALSE(dialog.IsEnabled(row.sourceList)) << row.slot;
    EXPECT_FALSE(dialog.IsEnabled(row.removeCombo)) << row.slot;
    EXPECT_FALSE(dialog.IsEnabled(row.statusEdit)) << row.slot;
    EXPECT_FALSE(dialog.IsEnabled(row.updateButton)) << row.slot;
    EXPECT_EQ(Status(row.slot), "") << row.slot;
  }
  EXPECT_FALSE(dialog.IsEnabled(ui::kDataSourceUpdateAll));
  // The type combo: the heading, Excel, Ruz and ODBC; Project only for slots 2, 5 and 7.
  const auto& history = dialog.Row(1)->types;
  ASSERT_EQ(history.size(), 4U);
  EXPECT_EQ(history[0].data, -1);
  EXPECT_EQ(history[1].data, 22);
  EXPECT_EQ(dialog.Row(5)->types.back().data, 21);
  EXPECT_EQ(dialog.Row(5)->types.size(), 5U);
}

TEST_F(DataSourceDlgTest, AHistorySourceEnablesReadAndForecastUnlessLockedOrCollaboration) {
  AddReadSource(1, "demand.csv");
  Sources().sources.back().LastAccessed = platform::OleDate::Null();
  EXPECT_TRUE(Dialog().IsEnabled(1086));
  EXPECT_TRUE(Dialog().IsEnabled(1339));
  EXPECT_TRUE(Dialog().IsEnabled(ui::kDataSourceUpdateAll));
  EXPECT_EQ(Status(1), "Pending");
  Sources().sources.back().LastAccessed = CurrentLocalDate();

  doc_->HierarchyEditing().LockForecasts();
  Dialog().UpdateControls();
  EXPECT_FALSE(Dialog().IsEnabled(1086));
  EXPECT_FALSE(Dialog().IsEnabled(ui::kDataSourceUpdateAll));
  for (const int id : {2793, 1335, 1331, 1328, 3144}) EXPECT_FALSE(Dialog().IsEnabled(id)) << id;
  EXPECT_TRUE(Dialog().IsEnabled(1327)); // external data stays

  doc_->HierarchyEditing().UnlockForecasts();
  doc_->ProjectSettings().ProjCollabType = 2; // a parent
  Dialog().UpdateControls();
  for (const int id : {1086, 1329, 1106, 1339, 1392, 1974, 3143, 3144, 3148})
    EXPECT_FALSE(Dialog().IsEnabled(id)) << id;
  EXPECT_TRUE(Dialog().IsEnabled(1328)); // helpers of a parent stay
}

TEST_F(DataSourceDlgTest, UpdateButtonsNeedDataAndTickedSources) {
  AddReadSource(2, "helpers.csv");
  AddReadSource(4, "external.csv");
  EXPECT_FALSE(Dialog().IsEnabled(1085)); // no data yet
  HaveData(false);
  Dialog().UpdateControls();
  EXPECT_TRUE(Dialog().IsEnabled(1085));
  EXPECT_FALSE(Dialog().IsEnabled(1084)); // external data needs a forecast
  HaveData(true);
  Dialog().UpdateControls();
  EXPECT_TRUE(Dialog().IsEnabled(1084));
}

TEST_F(DataSourceDlgTest, AddingFilesSkipsMissingOnesWithOneAlertAndReplacesTheSameFile) {
  const std::string first = File("a.csv");
  const std::string second = File("b.csv");
  windows_.files = std::vector<std::string>{first, (input_ / "none1.csv").string(), second,
                                            (input_ / "none2.csv").string()};
  Dialog().OnSourceTypeChange(1, ui::kKindExcel);
  EXPECT_EQ(windows_.alerts, 1);
  ASSERT_EQ(Sources().size(), 2U);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(doc_->Location().DataFolder(), input_.string());

  // The same file again: one entry, at the end (the rows show the list sorted).
  windows_.files = std::vector<std::string>{first};
  Sources().sources.front().Active = false;
  Dialog().OnSourceTypeChange(1, ui::kKindExcel);
  ASSERT_EQ(Sources().size(), 2U);
  EXPECT_TRUE(Sources().sources.front().Active) << "the re-added file is a new, ticked entry";
  const auto& items = Dialog().Row(1)->sources.Items();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[0].text, "a.csv");
  EXPECT_EQ(items[1].text, "b.csv");

  // The heading adds nothing and shows no chooser.
  const int shown = windows_.chooserShown;
  Dialog().OnSourceTypeChange(1, -1);
  EXPECT_EQ(windows_.chooserShown, shown);
  EXPECT_EQ(Sources().size(), 2U);
}

TEST_F(DataSourceDlgTest, RemovingSetsTheMarkOnlyWhenSomethingWentAndKeepsTheRowLive) {
  AddReadSource(2, "h1.csv");
  AddReadSource(2, "h2.csv");
  HaveData(false);
  Dialog().OnRemoveChoice(2, ui::kRemoveUnchecked); // every source ticked
  EXPECT_EQ(Sources().size(), 2U);
  EXPECT_FALSE(awaiting_[2]);

  Dialog().SetSourceChecked(2, 0, false);
  Dialog().OnSourceCheckChange(2);
  EXPECT_TRUE(awaiting_[2]);
  EXPECT_EQ(Status(2), "Awaiting update");
  EXPECT_EQ(Dialog().Row(2)->status.colour, MakeColour(206, 22, 32));
  Dialog().OnRemoveChoice(2, ui::kRemoveUnchecked);
  ASSERT_EQ(Sources().size(), 1U);
  EXPECT_EQ(std::filesystem::path(Sources().sources[0].Path).filename(), "h2.csv");
  EXPECT_TRUE(awaiting_[2]);

  Dialog().OnRemoveChoice(2, ui::kRemoveAll);
  EXPECT_EQ(Sources().size(), 0U);
  EXPECT_TRUE(awaiting_[2]);
  // The mark keeps the row live after its last source went.
  EXPECT_FALSE(Dialog().IsEnabled(1338));
  EXPECT_TRUE(Dialog().IsEnabled(1105));
  EXPECT_TRUE(Dialog().IsEnabled(1391));
  EXPECT_TRUE(Dialog().IsEnabled(1085));
}

// The list shows file names only: two files of one name from two folders are two entries,
// and each tick goes to its own source.
TEST_F(DataSourceDlgTest, ATickGoesToItsOwnSourceWhenTwoFilesShareAName) {
  AddReadSource(4, "same.csv");
  const std::filesystem::path other = input_ / "other";
  std::filesystem::create_directories(other);
  std::ofstream(other / "same.csv") << "DESCRIPTION\n";
  Sources().AddFile(4, false, (other / "same.csv").string());
  ASSERT_EQ(Sources().sources.size(), 2u);
  ASSERT_EQ(Dialog().Row(4)->sources.Items().size(), 2u);
  // The entries follow the list's (sorted) order.
  std::vector<const DataSourceDef*> inSlot;
  for (const DataSourceDef& source : Sources().sources)
    if (source.Slot == 4) inSlot.push_back(&source);
  ASSERT_EQ(inSlot.size(), 2u);
  Dialog().SetSourceChecked(4, 0, false);
  Dialog().SetSourceChecked(4, 1, true);
  Dialog().OnSourceCheckChange(4);
  EXPECT_FALSE(inSlot[0]->Active);
  EXPECT_TRUE(inSlot[1]->Active);
  EXPECT_NE(inSlot[0]->Path, inSlot[1]->Path);
}

TEST_F(DataSourceDlgTest, TheAutomaticBoxShowsTheLastEntryAndSetsEverySource) {
  AddReadSource(4, "e1.csv");
  AddReadSource(4, "e2.csv");
  Sources().sources.back().RefreshOnRead = false;
  EXPECT_FALSE(Dialog().Row(4)->autoChecked);
  Dialog().SetAutoChecked(4, true);
  Dialog().OnAutoCheck();
  for (const DataSourceDef& source : Sources().sources) EXPECT_TRUE(source.RefreshOnRead);
  EXPECT_FALSE(awaiting_[4]);
}

TEST_F(DataSourceDlgTest, UpdateHelpersStampsClearsTheMarkAndForecastsAProjectWithAForecast) {
  AddReadSource(2, "helpers.csv");
  Sources().sources.back().LastAccessed = platform::OleDate::Null();
  HaveData(true);
  awaiting_[2] = true;
  Dialog().OnUpdateHelpers();
  EXPECT_EQ(log_, (std::vector<std::string>{"helpers 2"}));
  EXPECT_FALSE(awaiting_[2]);
  EXPECT_TRUE(Sources().sources.back().LastAccessed.IsValid());
  EXPECT_EQ(Status(2), "Up to date");
  EXPECT_EQ(sent_, (std::vector<int>{ID_DATA_FORECAST}));
  EXPECT_EQ(windows_.refreshes, 1);

  // With manual overrides (and not the 8.3 mode) the follow-up is a recalculation.
  sent_.clear();
  doc_->Options().ManualOverride = 1;
  Dialog().OnUpdateDefinitions();
  EXPECT_EQ(sent_, (std::vector<int>{ID_DATA_RECALCULATE}));
}

TEST_F(DataSourceDlgTest, AnUnreachableSourceStopsTheUpdateWithMessage2502) {
  AddReadSource(7, "modifiers.csv");
  std::filesystem::remove(Sources().sources.back().Path);
  HaveData(true);
  awaiting_[7] = true;
  Dialog().OnUpdateModifiers();
  EXPECT_TRUE(log_.empty());
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_NE(prompt_->Messages().back().text.find("Demand: a data source of the project is missing"),
            std::string::npos);
  EXPECT_FALSE(awaiting_[7]);
  EXPECT_EQ(Status(7), "Not found");
  EXPECT_EQ(Dialog().Row(7)->status.colour, MakeColour(128, 0, 0));
}

TEST_F(DataSourceDlgTest, ReadAndForecastWithAVanishedSourceReadsNothingAndKeepsTheList) {
  AddReadSource(1, "demand.csv");
  const std::string path = Sources().sources.back().Path;
  std::filesystem::remove(path);
  const std::vector<DataSourceDef> before = Sources().sources;
  Dialog().OnReadAndForecast();
  EXPECT_TRUE(log_.empty());
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().icon, platform::PromptIcon::Error);
  ASSERT_EQ(Sources().size(), 1U);
  EXPECT_EQ(Sources().sources[0].Path, path);
  EXPECT_EQ(Sources().sources[0].LastAccessed, before[0].LastAccessed);
  EXPECT_FALSE(awaiting_[1]);
  EXPECT_EQ(Status(1), "Not found");
}

TEST_F(DataSourceDlgTest, ReadAndForecastOnANewProjectReadsForecastsAndAsksForTheGraph) {
  AddReadSource(1, "demand.csv");
  Sources().sources.back().LastAccessed = platform::OleDate::Null();
  Dialog().OnReadAndForecast();
  EXPECT_EQ(log_, (std::vector<std::string>{"read 1", "forecast 0"}));
  EXPECT_TRUE(Sources().sources.back().LastAccessed.IsValid());
  // No data before and still none (the fake read builds no items): nothing is shown.
  EXPECT_TRUE(sent_.empty());
}

// Conversion factors first, then explanatory variables, external data, filters,
// definitions, helpers and modifiers; one forecast; overrides after it. A slot with a source
// that cannot be reached is skipped without a message.
TEST_F(DataSourceDlgTest, UpdateAllRunsTheSlotsInItsOrderAndSkipsUnreachableOnes) {
  for (const int slot : {1, 2, 3, 4, 5, 7, 9, 10, 11})
    AddReadSource(slot, "s" + std::to_string(slot) + ".csv");
  doc_->ProjectSettings().dataSources.AddFile(9, false, (input_ / "gone.csv").string());
  HaveData(true);
  Dialog().OnUpdateAll();
  EXPECT_EQ(log_, (std::vector<std::string>{"read 1", "conversions 3", "helpers 11", "external 11",
                                            "external 4", "conversions 10", "helpers 2", "modifiers 7",
                                            "forecast 0", "overrides 5"}));
  // The archive first, as the project had a forecast; no follow-up forecast of an update.
  EXPECT_EQ(sent_, (std::vector<int>{ID_ADD_TO_ARCHIVE}));
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(Dialog().CompositeUpdate());

  // A failed read reports 2502 and runs no slot.
  log_.clear();
  dialog_.reset();
  auto imports = std::make_unique<RecordingImports>(log_);
  imports->readResult = -1;
  dialog_ = std::make_unique<CDataSourceDlg>(*doc_, awaiting_, windows_, std::move(imports));
  ASSERT_TRUE(dialog_->OnInitDialog());
  dialog_->OnUpdateAll();
  EXPECT_EQ(log_, (std::vector<std::string>{"read 1"}));
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  EXPECT_FALSE(dialog_->CompositeUpdate());
  // A later Update Helpers still starts its follow-up forecast.
  sent_.clear();
  dialog_->OnUpdateHelpers();
  EXPECT_EQ(sent_, (std::vector<int>{ID_DATA_FORECAST}));
}

TEST_F(DataSourceDlgTest, ExitWarnsAboutUnappliedSourcesAndCancelKeepsTheDialog) {
  AddReadSource(1, "demand.csv");
  EXPECT_TRUE(Dialog().OnOK()) << "a read, up-to-date source needs no warning";
  EXPECT_TRUE(prompt_->Messages().empty());

  Sources().sources.back().LastAccessed = platform::OleDate::Null();
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  EXPECT_FALSE(Dialog().OnOK());
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  EXPECT_EQ(prompt_->Messages()[0].text, Text(platform::kIdsSourcesNotApplied));
  EXPECT_EQ(prompt_->Messages()[0].buttons, platform::PromptButtons::OkCancel);
  EXPECT_EQ(Sources().size(), 1U);

  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_TRUE(Dialog().OnOK());
}

} // namespace
} // namespace vantrel::testing
