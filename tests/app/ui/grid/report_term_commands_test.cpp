// The forecast report's model-term entries on a read document whose dynamic-regression fit is
// set directly (no forecast runs): removing a row's term keeps it switched off and adding it
// again switches it on; a seasonal dummy moves to the period picked, a dated dummy to the date
// picked, and Cancel changes nothing; a shared definition, a reserved term the definition
// picks itself and a row without a term are refused with their reasons; an edit re-forecasts
// with automatic re-forecast and scrolls the report back.
#include "app/ui/grid/report_term_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/settings/report_options.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/model_term_edits.h"
#include "app/document/read/read_data.h"
#include "app/ui/grid/grid_context_menu.h"
#include "app/ui/grid/report_item_commands.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/ui/grid/recording_report_window.h"

namespace vantrel::ui {
namespace {

using testing::ReadDataTest;

constexpr int kForecastCommand = 2531;
constexpr int kPerYear = 12;

// Monthly items from January 2020 to June 2022 (30 values).
std::string Csv(const std::vector<std::string>& names) {
  std::ostringstream out;
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int i = 1; i <= 30; ++i) out << ",V" << i;
  out << "\n";
  for (const std::string& name : names) {
    out << "East," << name << ",desc,2020,1,12,12";
    for (int i = 0; i < 30; ++i) out << "," << 100 + i;
    out << "\n";
  }
  return out.str();
}

DynRegrTermSpec Term(const std::string& name, int lag = 0) {
  DynRegrTermSpec term;
  term.szName = name;
  term.nLag = lag;
  return term;
}

class ReportTermCommandsTest : public ReadDataTest {
 protected:
  void Read(const std::vector<std::string>& names) {
    doc_ = MakeRealDocument();
    doc_->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("terms.csv", Csv(names))}).sources;
    doc_->Options().Horizon = 12;
    doc_->Options().ReportSettings = ReportOptionsDefaults(ReportKind::ForecastReport);
    ASSERT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, 0);
    slot.open = slot.frameExists = slot.frameVisible = true;
  }

  // The definition "DR1" with the terms, and the item fitted with it: every term a regressor.
  void Fit(const std::string& name, const std::vector<DynRegrTermSpec>& terms, int optimize = 0) {
    DynRegrModelDef def;
    def.name = "DR1";
    def.Optimize = static_cast<std::int16_t>(optimize);
    def.terms = terms;
    doc_->ProjectSettings().dynRegrModels["DR1"] = def;
    auto model = std::make_unique<CModelDynRegr>();
    model->szDefinition = "DR1";
    model->nBeta = static_cast<int>(terms.size());
    for (int k = 0; k < model->nBeta; ++k) {
      model->termPositions[static_cast<std::size_t>(k)] = k + 1;
      model->dBeta[k] = 1.0 + k;
      model->dSigBeta[k] = 0.5;
    }
    model->t1 = 0;
    model->t2 = 30;
    const int index = FindByName(*doc_, name);
    ASSERT_GE(index, 0) << name;
    CItem& item = *doc_->GetItem(index);
    item.nFitOffset = 0;
    item.nFitLength = item.GetHistoryCount(false);
    item.bForecastPending = false;
    item.line.pModel = std::move(model);
    item.line.options.bDynRegr = 1; // its "DR=" modifier
    item.line.options.szDynRegr = "DR1";
    doc_->AssignActiveIndex(index);
    doc_->SetModified(false);
  }

  void Refill() {
    view_ = std::make_unique<CVTGridView>(*doc_, 0, grid_, window_);
    view_->OnInitialUpdate();
    view_->RefillReport();
  }

  // Clicks the report's row of the model's term; false when no row shows it.
  bool ClickModelTerm(const std::string& name) {
    for (const auto& [row, term] : view_->RowModelTerms()) {
      if (term.name != name) continue;
      view_->SetClickRow(row);
      return true;
    }
    return false;
  }

  const std::vector<DynRegrTermSpec>& Terms() const {
    return doc_->ProjectSettings().dynRegrModels.at("DR1").terms;
  }

  bool Posted(int command) const {
    for (const CommandMessage& message : dispatcher_->Pending())
      if (message.id == command) return true;
    return false;
  }

  static std::string Text(int id) { return platform::GetResourceString(id); }

  std::unique_ptr<CScriptDoc> doc_;
  GridModel grid_;
  RecordingReportWindow window_;
  std::unique_ptr<CVTGridView> view_;
};

TEST_F(ReportTermCommandsTest, RemoveKeepsTheTermSwitchedOffAndAddSwitchesItOnAgain) {
  Read({"Bolt"});
  Fit("Bolt", {Term("_CONST"), Term("PRICE")});
  Refill();
  ASSERT_TRUE(ClickModelTerm("PRICE"));
  window_.scrollPosition = {7, 2};
  ASSERT_TRUE(UpdateReportItemCommand(*view_, kCmdRemoveModelTerm).enabled);
  EXPECT_EQ(UpdateReportItemCommand(*view_, kCmdEditModelTerm).reason, Text(platform::kIdsGridTermNoDummy));

  ASSERT_TRUE(RunReportItemCommand(*view_, kCmdRemoveModelTerm));
  ASSERT_EQ(Terms().size(), 2U);
  EXPECT_EQ(Terms()[1].szName, "PRICE");
  EXPECT_EQ(Terms()[1].bActive, 0) << "kept, switched off";
  EXPECT_EQ(Terms()[0].bActive, 1);
  EXPECT_TRUE(doc_->GetActiveItem()->bForecastPending);
  EXPECT_TRUE(doc_->IsModified());
  // The report goes back to the rows it showed.
  bool restored = false;
  for (const CommandMessage& message : dispatcher_->Pending())
    restored = restored || (message.id == kMsgRestoreScroll && message.wParam == 7 && message.lParam == 2);
  EXPECT_TRUE(restored);
  EXPECT_FALSE(Posted(kForecastCommand)) << "no forecast exists yet";

  // Adding it again switches it on instead of appending a second copy; a new term is appended.
  ASSERT_TRUE(AddModelTerm(*doc_, Term("PRICE")));
  ASSERT_EQ(Terms().size(), 2U);
  EXPECT_EQ(Terms()[1].bActive, 1);
  ASSERT_TRUE(AddModelTerm(*doc_, Term("PRICE", 1)));
  ASSERT_EQ(Terms().size(), 3U);
  EXPECT_EQ(Terms()[2].nLag, 1);
  EXPECT_EQ(Terms()[2].bActive, 1);
}

TEST_F(ReportTermCommandsTest, RefusalsGiveTheirReasonAndChangeNothing) {
  Read({"Bolt", "Nut"});
  Fit("Bolt", {Term("_CONST"), Term("PRICE")}, 1);
  Refill();
  view_->SetClickRow(1);
  EXPECT_EQ(UpdateReportItemCommand(*view_, kCmdRemoveModelTerm).reason,
            Text(platform::kIdsGridTermNoRowTerm));
  EXPECT_EQ(UpdateReportItemCommand(*view_, kCmdAddModelTerm).reason, Text(platform::kIdsGridTermNoRowTerm));
  // The definition picks its reserved terms itself: "_CONST" stays.
  ASSERT_TRUE(ClickModelTerm("_CONST"));
  EXPECT_EQ(UpdateReportItemCommand(*view_, kCmdRemoveModelTerm).reason,
            Text(platform::kIdsGridTermReserved));
  EXPECT_FALSE(RunReportItemCommand(*view_, kCmdRemoveModelTerm));
  EXPECT_EQ(Terms()[0].bActive, 1);
  ASSERT_TRUE(ClickModelTerm("PRICE"));
  EXPECT_TRUE(UpdateReportItemCommand(*view_, kCmdRemoveModelTerm).enabled);

  // A second item with the same definition: every term command is refused.
  const int bolt = doc_->GetActiveIndex();
  auto shared = std::make_unique<CModelDynRegr>();
  shared->szDefinition = "dr1";
  CItem& nut = *doc_->GetItem(FindByName(*doc_, "Nut"));
  nut.line.pModel = std::move(shared);
  nut.line.options.bDynRegr = 1;
  nut.line.options.szDynRegr = "dr1";
  doc_->AssignActiveIndex(bolt);
  EXPECT_EQ(UpdateReportItemCommand(*view_, kCmdRemoveModelTerm).reason,
            Text(platform::kIdsGridTermSharedDefinition));
  EXPECT_FALSE(RemoveModelTerm(*doc_, Term("PRICE")));
  EXPECT_EQ(Terms()[1].bActive, 1);
  EXPECT_FALSE(doc_->IsModified());

  // An item without a fitted regression.
  doc_->GetItem(bolt)->line.pModel.reset();
  EXPECT_EQ(UpdateReportItemCommand(*view_, kCmdRemoveModelTerm).reason,
            Text(platform::kIdsGridTermNotFitted));
}

// The report still shows the model's rows while no item is active: the right click's menu warns
// once with the debug keys (none without them), and every term entry is off with its reason.
TEST_F(ReportTermCommandsTest, WithoutAnActiveItemTheMenuWarnsOnceWithTheDebugKeys) {
  Read({"Bolt"});
  Fit("Bolt", {Term("_CONST"), Term("PRICE")});
  Refill();
  ASSERT_TRUE(ClickModelTerm("PRICE"));
  doc_->AssignActiveIndex(-1);
  for (const bool debugKeys : {false, true}) {
    SCOPED_TRACE(debugKeys ? "debug keys" : "plain");
    doc_->RunSession().SetDebugKeys(debugKeys);
    const std::size_t before = prompt_->Messages().size();
    const GridCellClick click = CellClickOf(*view_);
    ASSERT_TRUE(click.modelTerm.has_value());
    for (const int command : {kCmdAddModelTerm, kCmdRemoveModelTerm, kCmdEditModelTerm}) {
      const CommandUpdate update = UpdateReportItemCommand(*view_, command);
      EXPECT_FALSE(update.enabled) << command;
      if (command != kCmdAddModelTerm) {
        EXPECT_EQ(update.reason, Text(platform::kIdsGridTermNoActiveItem)) << command;
      }
    }
    EXPECT_FALSE(RunReportItemCommand(*view_, kCmdRemoveModelTerm));
    const std::vector<platform::PromptMessage> boxes = prompt_->Messages();
    ASSERT_EQ(boxes.size() - before, debugKeys ? 1U : 0U);
    if (debugKeys) {
      EXPECT_EQ(boxes.back().text, "Warning - attempting to dereference nonexistent active item");
    }
  }
  doc_->RunSession().SetDebugKeys(false);
  EXPECT_EQ(Terms()[1].bActive, 1) << "nothing changed";
}

TEST_F(ReportTermCommandsTest, APeriodDummyMovesToThePeriodPickedAndCancelChangesNothing) {
  Read({"Bolt"});
  Fit("Bolt", {Term("_CONST"), Term("_PERIOD(3)")});
  Refill();
  doc_->SetProjectState(kStateForecastMade);
  doc_->Options().AutoRecalc = 1;
  ASSERT_TRUE(ClickModelTerm("_PERIOD(3)"));
  ASSERT_TRUE(UpdateReportItemCommand(*view_, kCmdEditModelTerm).enabled);

  EXPECT_FALSE(RunReportItemCommand(*view_, kCmdEditModelTerm)) << "Cancel";
  EXPECT_EQ(Terms()[1].szName, "_PERIOD(3)");
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_FALSE(Posted(kForecastCommand));

  window_.pickerAnswers = {5};
  ASSERT_TRUE(RunReportItemCommand(*view_, kCmdEditModelTerm));
  EXPECT_EQ(Terms()[1].szName, "_PERIOD(5)");
  ASSERT_EQ(window_.pickerAsks.size(), 2U);
  EXPECT_EQ(window_.pickerAsks[1].prompt, "Period");
  EXPECT_EQ(window_.pickerAsks[1].minimum, 1);
  EXPECT_EQ(window_.pickerAsks[1].maximum, kPerYear);
  EXPECT_EQ(window_.pickerAsks[1].start, 3);
  EXPECT_TRUE(Posted(kForecastCommand)) << "automatic re-forecast";
}

TEST_F(ReportTermCommandsTest, ADatedDummyMovesToTheDatePickedWithinTheHistory) {
  Read({"Bolt"});
  const DynRegrTermSpec spike = ParseRegressionTerm(FormatKeywordYearPeriod("_SPIKE", 2021, 3), true);
  Fit("Bolt", {Term("_CONST"), spike});
  Refill();
  ASSERT_TRUE(ClickModelTerm(spike.szName));
  window_.pickerAnswers = {2021 * kPerYear + 11};
  ASSERT_TRUE(RunReportItemCommand(*view_, kCmdEditModelTerm));
  EXPECT_EQ(Terms()[1].szName, FormatKeywordYearPeriod("_SPIKE", 2021, 11));
  ASSERT_EQ(window_.pickerAsks.size(), 1U);
  EXPECT_EQ(window_.pickerAsks[0].prompt, "Enter the _SPIKE date:");
  EXPECT_EQ(window_.pickerAsks[0].start, 2021 * kPerYear + 3);
  EXPECT_EQ(window_.pickerAsks[0].minimum, 2020 * kPerYear + 1);
  EXPECT_EQ(window_.pickerAsks[0].maximum, 2022 * kPerYear + 6);
}

} // namespace
} // namespace vantrel::ui
