// The Options command from the sheet to its follow-ups, on a small project read from a CSV
// and forecast (one region, P1 holding 10 every month of 2020 and 2021, horizon 6).
#include "app/document/options/options_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/core/formulas/formula_engine.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/read/read_data.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// 24264, the last of the 24 months that start at 2020 * 12 + 1 = 24241.
constexpr int kLastHistory = 2021 * 12 + 12;

// The sheet: each time it is shown it applies the next edit and answers OK, or answers
// Cancel once the edits are used up.
class ScriptedSheet : public OptionsSheet {
 public:
  bool Edit(CScriptDoc& document, bool) override {
    // The bound is checked before indexing, and a cancelled showing is counted as well. One edit
    // followed by a second showing therefore leaves shown at 2, which proves that the sheet came
    // back. With no edits the first showing is already a Cancel.
    if (shown >= edits.size()) {
      ++shown;
      return false;
    }
    edits[shown++](document);
    return true;
  }
  std::vector<std::function<void(CScriptDoc&)>> edits;
  std::size_t shown = 0;
};

class OptionsCommandTest : public ReadDataTest {
 protected:
  std::unique_ptr<CScriptDoc> ReadAndForecast() {
    // A new sheet for each document, so a test that calls this in a loop starts again with no
    // edits and a count of 0.
    sheet_ = std::make_shared<ScriptedSheet>();
    optionsSheet_ = sheet_;
    auto doc = MakeRealDocument();
    // Set before the forecast runs, so that the forecast ends at kLastHistory + 6 = 24270 and
    // period 24271 has no value.
    doc->Options().Horizon = 6;
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    text += "\nNorth,P1,flat,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) text += ",10";
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("sales.csv", text + "\n")}).sources;
    doc->SetProjectState(kStateScriptDefined);
    OnDataRead(*doc);
    // The steps work on the main hierarchy, so they are installed after the read and before the
    // run.
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    // Clears what the setup left behind, so that IsModified later speaks only of the Options
    // command.
    doc->SetModified(false);
    return doc;
  }
  static bool ForecastAt(CScriptDoc& doc, int period) {
    return doc.GetItem(FindByName(doc, "P1"))->HasSeriesValue(kSeriesStatistical, period);
  }
  bool WarnedAboutForecasts() const {
    // The text comes from the resource table, so the check does not depend on the wording of the
    // warning.
    const std::string warning = platform::GetResourceString(platform::kIdsOptionsNeedForecast);
    for (const auto& message : prompt_->Messages())
      if (message.text == warning) return true;
    return false;
  }

  std::shared_ptr<ScriptedSheet> sheet_;
};

TEST_F(OptionsCommandTest, ALongerHorizonIsForecastAgainAfterTheWarning) {
  auto doc = ReadAndForecast();
  ASSERT_EQ(doc->GetProjectState(), kStateForecastMade);
  ASSERT_TRUE(ForecastAt(*doc, kLastHistory + 6));
  // Without this check the value at the longer horizon could have been there from the start.
  ASSERT_FALSE(ForecastAt(*doc, kLastHistory + 7));
  sheet_->edits = {[](CScriptDoc& d) { d.Options().Horizon = 12; }};

  OnDataOptions(*doc);
  EXPECT_TRUE(WarnedAboutForecasts());
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
  EXPECT_TRUE(ForecastAt(*doc, kLastHistory + 12));
  EXPECT_DOUBLE_EQ(
      doc->GetItem(FindByName(*doc, "P1"))->GetSeriesValue(kSeriesStatistical, kLastHistory + 12, false),
      10.0); // a flat history of 10 forecasts 10
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(OptionsCommandTest, DecliningTheWarningGoesBackToTheSheetWithTheOldOptions) {
  auto doc = ReadAndForecast();
  sheet_->edits = {[](CScriptDoc& d) { d.Options().Horizon = 12; }};
  // Queued beforehand, because the warning is raised inside OnDataOptions, between the two
  // showings of the sheet.
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);

  OnDataOptions(*doc); // the sheet comes back and is cancelled
  EXPECT_EQ(sheet_->shown, 2u);
  EXPECT_EQ(doc->Options().Horizon, 6);
  EXPECT_TRUE(ForecastAt(*doc, kLastHistory + 6));
  // The rejected horizon of 12 must leave no trace: neither in the options nor as a forecast value
  // past period 6.
  EXPECT_FALSE(ForecastAt(*doc, kLastHistory + 7));
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(OptionsCommandTest, CancelOrNoChangeLeavesTheProjectAlone) {
  // false leaves the sheet without edits, so it answers Cancel; true answers OK with an edit that
  // changes nothing. Both have to end the same way.
  for (const bool edit : {false, true}) {
    auto doc = ReadAndForecast();
    if (edit) sheet_->edits = {[](CScriptDoc&) {}}; // OK without a change
    OnDataOptions(*doc);
    EXPECT_FALSE(WarnedAboutForecasts()) << edit;
    EXPECT_FALSE(doc->IsModified()) << edit;
    EXPECT_EQ(doc->GetProjectState(), kStateForecastMade) << edit;
  }
}

// Five override rows in place of three: two rows more, which a formula may name at once.
TEST_F(OptionsCommandTest, NewOverrideRowsCanBeNamedInFormulae) {
  auto doc = ReadAndForecast();
  doc->Options().OverrideRows = 3;
  // The definitions are brought in line with the option by hand, as setting OverrideRows alone
  // does not create them. Starting from an empty list, a count of 3 gives three rows.
  doc->ProjectSettings().Rows(kRowOverride).rows =
      AdjustOverrideRowDefinitions({}, 3, platform::GetResourceString(platform::kIdsWordOverride));
  doc->RefreshRowTokens();
  const std::string fifth = "{" + platform::GetResourceString(platform::kIdsWordOverride) + " 5}";
  CFormulaEngine engine;
  std::vector<std::string> tokens;
  // Tokenizing already succeeds for a row that does not exist yet; only Validate checks the name.
  ASSERT_TRUE(CFormulaEngine::Tokenize(fifth + "*2", tokens, false));
  ASSERT_FALSE(engine.Validate(tokens));
  sheet_->edits = {[](CScriptDoc& d) { d.Options().OverrideRows = 5; }};
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);

  OnDataOptions(*doc);
  EXPECT_EQ(doc->ProjectSettings().Rows(kRowOverride).rows.size(), 5u);
  // The engine and tokens are those that failed above, so the difference comes from the command
  // alone: it has to refresh the known row names as well as the definitions.
  EXPECT_TRUE(engine.Validate(tokens));
}

} // namespace
} // namespace vantrel::testing
