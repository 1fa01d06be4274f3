// The compare-forecasts bar's rules over a real forecast project (North: P1 sells now and
// then, P2 the month number): which items it compares, the texts it builds, the tags before
// them, what Apply and Copy Current do and when they are offered, the private forecast of
// its copy and what comparison mode does to graph 1, the override view's rows and the views.
#include "app/ui/modeldialogs/comp_forecasts_bar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/hierarchy/effective_history_start.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/compare_maps.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/graph_series_catalogue.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CCompForecastsBar;

class CompForecastsBarTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    std::string sales = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) sales += ",M" + std::to_string(m);
    sales += "\nNorth,P1,sparse,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) sales += m % 3 == 0 ? ",6" : ",0";
    sales += "\nNorth,P2,rising,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) sales += "," + std::to_string(m);
    sales += "\n";
    doc_ = ReadSqliteProject(sales);
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    Reforecast();
    north_ = FindByName(*doc_, "NORTH");
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(north_, 0);
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
    bar_.SetDocument(doc_.get());
    bar_.Reset();
  }
  void Reforecast() {
    ASSERT_TRUE(RunForecast(*doc_));
    ASSERT_EQ(doc_->GetProjectState(), kStateForecastMade);
  }
  void Set(int item, const std::string& text) {
    ASSERT_GT(SetItemModifier(*doc_, text, {item}, true), 0) << text;
    Reforecast();
  }
  // The item's modifier text without the blank the line writes after it.
  std::string Modifiers(int item) const {
    std::string text = doc_->GetItem(item)->line.GetModifierText(false, false);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  static std::string NotAvailable() { return platform::GetResourceString(platform::kIdsCompareNotAvailable); }

  std::unique_ptr<CScriptDoc> doc_;
  CCompForecastsBar bar_;
  int north_ = -1, p1_ = -1, p2_ = -1;
};

TEST_F(CompForecastsBarTest, ResetStartsFromExpertSelection) {
  EXPECT_EQ(bar_.ComparisonText(), "\\EXPERT");
  doc_->AssignActiveIndex(p2_);
  bar_.StartComparison();
  EXPECT_TRUE(bar_.IsVisible());
  // Expert selection is no modifier of its own: both sides are the item's empty model part.
  EXPECT_EQ(bar_.ComparisonText(), "");
  EXPECT_EQ(bar_.CurrentText(), Modifiers(p2_));
  EXPECT_FALSE(bar_.CanApplyComparison());
  EXPECT_FALSE(bar_.CanCopyCurrent());
  bar_.EndComparison();
  EXPECT_FALSE(bar_.IsVisible());
}

TEST_F(CompForecastsBarTest, ComparesOnlyForecastItemsWithoutIndexesOrCall) {
  doc_->AssignActiveIndex(p2_);
  EXPECT_TRUE(bar_.CanCompare());
  doc_->AssignActiveIndex(north_);
  EXPECT_TRUE(bar_.CanCompare());
  doc_->AssignActiveIndex(-1);
  EXPECT_FALSE(bar_.CanCompare()) << "no active item";
  doc_->AssignActiveIndex(p2_);
  doc_->SetProjectState(kStateDataRead);
  EXPECT_FALSE(bar_.CanCompare()) << "no forecast yet";
  Reforecast();
  Set(north_, "\\INDEXES");
  doc_->AssignActiveIndex(p1_);
  EXPECT_FALSE(bar_.CanCompare()) << "INDEXES above";
  doc_->AssignActiveIndex(north_);
  EXPECT_FALSE(bar_.CanCompare()) << "INDEXES on the group";
  CCompForecastsBar unbound;
  EXPECT_FALSE(unbound.CanCompare());
}

// Texts built: replace, append with the backslash and blanks tidied, group flags dropped on
// an end item, "not available" where the item cannot be compared.
TEST_F(CompForecastsBarTest, BuildsTheComparisonText) {
  struct Case {
    const char* before;
    const char* modifier;
    bool replace;
    const char* expected;
  };
  const Case cases[] = {
      {"\\INTER", "EXSM", true, "\\EXSM"},
      {"\\EXSM", "  \\EVENT=_E1  ", false, "\\EXSM \\EVENT=_E1"},
      {"", "\\TOPDOWN \\EXSM", true, "\\EXSM"},
      {"\\EXSM", "\\EXPERT", true, ""},
      {"\\EXSM", "INDEXES  \\CALL", false, "\\EXSM"},
  };
  doc_->AssignActiveIndex(p2_);
  for (const Case& c : cases) {
    bar_.BuildModifierText(c.before, true);
    bar_.BuildModifierText(c.modifier, c.replace);
    EXPECT_EQ(bar_.ComparisonText(), c.expected) << c.before << " + " << c.modifier;
  }
  Set(north_, "\\INDEXES");
  bar_.BuildModifierText("\\EXSM", false);
  EXPECT_EQ(bar_.ComparisonText(), NotAvailable());
  EXPECT_FALSE(bar_.CanApplyComparison());
  EXPECT_FALSE(bar_.CanCopyCurrent());
}

TEST_F(CompForecastsBarTest, ReconcileTags) {
  doc_->AssignActiveIndex(p2_);
  EXPECT_EQ(bar_.GetReconcileTag(true), "") << "an end item under a bottom-up group";
  doc_->AssignActiveIndex(north_);
  bar_.StartComparison();
  EXPECT_EQ(bar_.GetReconcileTag(true), "[BOTTOMUP]");
  EXPECT_EQ(bar_.CurrentDisplay(), "[BOTTOMUP] " + bar_.CurrentText());
  bar_.BuildModifierText("\\TOPDOWN", true);
  EXPECT_EQ(bar_.GetReconcileTag(false), "") << "the comparison makes the group top-down";
  Set(north_, "\\TOPDOWN");
  EXPECT_EQ(bar_.GetReconcileTag(true), "");
  doc_->AssignActiveIndex(p1_);
  EXPECT_EQ(bar_.GetReconcileTag(true), "[TOPDOWN]");
  EXPECT_EQ(bar_.GetReconcileTag(false), "[TOPDOWN]");
}

TEST_F(CompForecastsBarTest, ApplySetsTheComparisonOnTheItemAlone) {
  doc_->AssignActiveIndex(p1_);
  const std::string p2Before = Modifiers(p2_);
  bar_.StartComparison();
  EXPECT_FALSE(bar_.Applied());
  bar_.BuildModifierText("INTER", true);
  EXPECT_TRUE(bar_.CanApplyComparison());
  EXPECT_TRUE(bar_.CanCopyCurrent());
  // Nothing reaches the item before Apply.
  EXPECT_EQ(Modifiers(p1_).find("INTER"), std::string::npos);
  ASSERT_GT(bar_.OnApplyComparison(), 0);
  EXPECT_NE(Modifiers(p1_).find("\\INTER"), std::string::npos) << Modifiers(p1_);
  EXPECT_EQ(Modifiers(p2_), p2Before);
  EXPECT_TRUE(bar_.Applied());
  EXPECT_EQ(bar_.CurrentText(), Modifiers(p1_));
  EXPECT_FALSE(bar_.CanApplyComparison()) << "both texts equal";
}

TEST_F(CompForecastsBarTest, CopyCurrentTakesTheItemsText) {
  Set(p2_, "\\CFIT=LINE");
  doc_->AssignActiveIndex(p2_);
  bar_.StartComparison();
  bar_.BuildModifierText("EXSM", true);
  bar_.OnCopyCurrent();
  EXPECT_EQ(bar_.ComparisonText(), Modifiers(p2_));
  EXPECT_FALSE(bar_.CanCopyCurrent());
}

TEST_F(CompForecastsBarTest, ApplyIsOfferedUnderATopDownGroupEvenWhenEqual) {
  Set(north_, "\\TOPDOWN");
  doc_->AssignActiveIndex(p1_);
  bar_.StartComparison();
  EXPECT_EQ(bar_.CurrentText(), bar_.ComparisonText());
  EXPECT_TRUE(bar_.CanApplyComparison());
  EXPECT_FALSE(bar_.CanCopyCurrent());
}

TEST_F(CompForecastsBarTest, FollowingAnItemThatCannotBeComparedSaysSo) {
  doc_->AssignActiveIndex(p2_);
  bar_.StartComparison();
  Set(north_, "\\INDEXES");
  doc_->AssignActiveIndex(p1_);
  EXPECT_FALSE(bar_.FollowActiveItem());
  doc_->AssignActiveIndex(north_);
  Set(north_, "\\TOPDOWN");
  doc_->AssignActiveIndex(p2_);
  EXPECT_TRUE(bar_.FollowActiveItem());
  EXPECT_EQ(bar_.CurrentText(), Modifiers(p2_));
}

// The item's values of a series over its forecast periods.
std::map<int, double> ForecastSeries(const CItem& item, int series) {
  std::map<int, double> values;
  for (int p = item.GetFirstForecastPeriod(); p <= item.GetLastForecastPeriod(true); ++p)
    if (item.HasSeriesValue(series, p)) values[p] = item.GetSeriesValue(series, p, true);
  return values;
}

std::string ComparisonName() { return platform::GetResourceString(34494); }

// The comparison forecast: the copy of P2 (the month number 1..24) fit by a straight line
// gives 25, 26, ... over the horizon, by hand; the item's line, forecast and the project's
// modified flag stay, and Exit leaves nothing of the comparison in the item.
TEST_F(CompForecastsBarTest, TheCopyIsForecastAndTheItemAndProjectStayAsTheyWere) {
  doc_->AssignActiveIndex(p2_);
  CItem& item = *doc_->GetItem(p2_);
  const std::string lineBefore = item.line.szText;
  const std::map<int, double> forecastBefore = ForecastSeries(item, kSeriesAdjusted);
  ASSERT_FALSE(forecastBefore.empty());
  doc_->SetModified(false);
  bar_.StartComparison();
  bar_.BuildModifierText("CFIT=LINE", true);
  EXPECT_EQ(bar_.ComparisonText(), "\\CFIT=LINE");
  ASSERT_NE(bar_.ComparisonItem(), nullptr);
  ASSERT_TRUE(item.comparisonRows.Read().contains(ComparisonName()));
  const std::map<int, double>& compared = item.comparisonRows.Read().at(ComparisonName());
  ASSERT_EQ(compared.size(), forecastBefore.size());
  const int first = item.GetFirstForecastPeriod();
  for (const auto& [p, value] : compared) EXPECT_NEAR(value, 25.0 + (p - first), 1e-6) << p;
  // The straight line's fitted values are the history itself.
  const std::map<int, double>& fitted = item.compareMaps.Read()[kCompareFitted];
  ASSERT_FALSE(fitted.empty());
  for (const auto& [p, value] : fitted) EXPECT_NEAR(value, 1.0 + (p - item.GetOrigin()), 1e-6) << p;

  EXPECT_EQ(item.line.szText, lineBefore);
  EXPECT_EQ(ForecastSeries(item, kSeriesAdjusted), forecastBefore);
  EXPECT_FALSE(item.bForecastPending);
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_EQ(doc_->GetProjectState(), kStateForecastMade);
  EXPECT_EQ(Modifiers(p2_).find("CFIT"), std::string::npos);

  bar_.EndComparison();
  EXPECT_EQ(bar_.ComparisonItem(), nullptr);
  EXPECT_TRUE(item.comparisonRows.Read().empty());
  for (const auto& values : item.compareMaps.Read()) EXPECT_TRUE(values.empty());
  EXPECT_EQ(item.line.szText, lineBefore);
  EXPECT_FALSE(doc_->IsModified());
}

// A START on the group above cuts the copy's history: P2's copy begins in January 2021 with
// its 13th value, so the straight line fits 13, 14, ... from there and still goes on 25, 26.
TEST_F(CompForecastsBarTest, AStartOnTheGroupAboveCutsTheCopysHistory) {
  const int january2021 = 2021 * 12 + 1;
  const int january2020 = 2020 * 12 + 1;
  EXPECT_EQ(GetEffectiveFirstHistoryPeriod(doc_->MainHierarchy(), p2_), january2020);
  EXPECT_EQ(GetEffectiveFirstHistoryPeriod(doc_->MainHierarchy(), -1), -1);
  EXPECT_EQ(GetEffectiveFirstHistoryPeriod(doc_->MainHierarchy(), doc_->MainHierarchy().Count()), -1);
  Set(north_, "\\START(2021;1)");
  EXPECT_EQ(GetEffectiveFirstHistoryPeriod(doc_->MainHierarchy(), north_), january2021);
  EXPECT_EQ(GetEffectiveFirstHistoryPeriod(doc_->MainHierarchy(), p2_), january2021);

  doc_->AssignActiveIndex(p2_);
  CItem& item = *doc_->GetItem(p2_);
  const int originBefore = item.GetOrigin();
  bar_.StartComparison();
  bar_.BuildModifierText("CFIT=LINE", true);
  const std::map<int, double>& fitted = item.compareMaps.Read()[kCompareFitted];
  ASSERT_FALSE(fitted.empty());
  EXPECT_EQ(fitted.begin()->first, january2021);
  for (const auto& [p, value] : fitted) EXPECT_NEAR(value, 13.0 + (p - january2021), 1e-6) << p;
  const std::map<int, double>& compared = item.comparisonRows.Read().at(ComparisonName());
  ASSERT_FALSE(compared.empty());
  const int first = item.GetFirstForecastPeriod();
  for (const auto& [p, value] : compared) EXPECT_NEAR(value, 25.0 + (p - first), 1e-6) << p;
  EXPECT_EQ(item.GetOrigin(), originBefore) << "the item keeps its whole history";
  bar_.EndComparison();
}

// A text the parser refuses: its message, the item untouched, the comparison without it.
TEST_F(CompForecastsBarTest, ARefusedTextGivesTheParsersMessageAndChangesNothing) {
  doc_->AssignActiveIndex(p2_);
  const std::string lineBefore = doc_->GetItem(p2_)->line.szText;
  bar_.StartComparison();
  for (const char* text : {"\\NOSUCHKEYWORD", "\\\\\\\\"}) {
    bar_.BuildModifierText(text, true);
    EXPECT_NE(bar_.Refusal().find("contains an unknown parameter"), std::string::npos) << text;
    EXPECT_EQ(bar_.ComparisonText(), "") << text;
    EXPECT_EQ(doc_->GetItem(p2_)->line.szText, lineBefore) << text;
  }
  // The parser reads "\EXSM=" as smoothing with its parameters left to the fit.
  bar_.BuildModifierText("\\EXSM=", true);
  EXPECT_TRUE(bar_.Refusal().empty());
  EXPECT_EQ(bar_.ComparisonText().rfind("\\EXSM=", 0), 0u) << bar_.ComparisonText();
  EXPECT_EQ(doc_->GetItem(p2_)->line.szText, lineBefore);
  bar_.BuildModifierText(std::string(10000, 'A'), true);
  EXPECT_EQ(doc_->GetItem(p2_)->line.szText, lineBefore);
  bar_.BuildModifierText("EXSM", true);
  EXPECT_TRUE(bar_.Refusal().empty());
  EXPECT_EQ(bar_.ComparisonText(), "\\EXSM");
  bar_.EndComparison();
}

// Under a top-down group the copy takes its share of the group's forecast: P1 fixed at 4,
// the copy of P2 fixed at 6, so the share is 6 / (4 + 6) = 0.6 of North's forecast.
TEST_F(CompForecastsBarTest, AnItemUnderATopDownGroupTakesItsShareOfTheGroupsForecast) {
  Set(north_, "\\TOPDOWN");
  Set(p1_, "\\FIXED=4");
  doc_->AssignActiveIndex(p2_);
  bar_.StartComparison();
  bar_.BuildModifierText("\\FIXED=6", true);
  const CItem& item = *doc_->GetItem(p2_);
  ASSERT_TRUE(item.comparisonRows.Read().contains(ComparisonName()));
  const std::map<int, double>& compared = item.comparisonRows.Read().at(ComparisonName());
  const std::map<int, double> group = ForecastSeries(*doc_->GetItem(north_), kSeriesStatistical);
  ASSERT_FALSE(compared.empty());
  ASSERT_EQ(compared.size(), group.size());
  for (const auto& [p, value] : compared) EXPECT_NEAR(value, 0.6 * group.at(p), 1e-9) << p;
  bar_.EndComparison();
}

// A bottom-up group shows its members' sum wherever it has one; with \TOPDOWN in the text
// the group copy's own forecast (fixed at 1000).
TEST_F(CompForecastsBarTest, ABottomUpGroupKeepsItsMembersSumAndATopDownTextItsOwnForecast) {
  doc_->AssignActiveIndex(north_);
  bar_.StartComparison();
  bar_.BuildModifierText("\\FIXED=1000", true);
  const CItem& group = *doc_->GetItem(north_);
  const std::map<int, double> sum = ForecastSeries(group, kSeriesStatistical);
  ASSERT_FALSE(sum.empty());
  EXPECT_EQ(group.comparisonRows.Read().at(ComparisonName()), sum);
  bar_.BuildModifierText("\\TOPDOWN \\FIXED=1000", true);
  EXPECT_EQ(bar_.GetReconcileTag(false), "");
  const std::map<int, double>& own = group.comparisonRows.Read().at(ComparisonName());
  ASSERT_EQ(own.size(), sum.size());
  for (const auto& [p, value] : own) EXPECT_DOUBLE_EQ(value, 1000.0) << p;
  bar_.EndComparison();
}

// Comparison mode's graph styles, the override view's comparison row and the views it
// opens; Exit puts back the normal styles and closes what it opened, and the next showing
// brings back the comparison styles as the planner left them.
TEST_F(CompForecastsBarTest, ComparisonModeStylesRowAndViewsRoundTrip) {
  doc_->AssignActiveIndex(p2_);
  SeriesStyleMap& graph = doc_->Views().GraphComponents()[0];
  // The graph's styles as the document keeps them in step with its rows.
  SyncSeriesStyles(*doc_);
  const SeriesStyleMap normal = graph;
  for (int kind : {0, 1, 3}) GetOrInsertViewSlot(doc_->ProjectSettings().views, kind).open = false;
  bar_.StartComparison();
  for (int kind : {0, 1, 3})
    EXPECT_TRUE(GetOrInsertViewSlot(doc_->ProjectSettings().views, kind).open) << kind;
  ASSERT_TRUE(graph.Contains(kGraphSeriesAlternative, 0));
  const CSeriesStyle& comparison = graph.at({kGraphSeriesAlternative, 0});
  EXPECT_TRUE(comparison.Avail && comparison.Display);
  EXPECT_EQ(comparison.Name, ComparisonName());
  EXPECT_EQ(comparison.CustomColor, 0x678ADAu);
  if (graph.Contains(kGraphSeriesForecast, 0)) {
    EXPECT_FALSE(graph.at({kGraphSeriesForecast, 0}).Display);
  }
  ASSERT_TRUE(graph.Contains(kGraphSeriesEvents, 1));
  EXPECT_EQ(graph.at({kGraphSeriesEvents, 1}).Style, kSeriesStyleScatter);
  const RowList& rows = doc_->ProjectSettings().Rows(kRowCategory15);
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0].kind, 15);
  EXPECT_EQ(rows.rows[0].name, ComparisonName());
  EXPECT_EQ(rows.rows[0].backgroundColour, 0x678ADAu);
  EXPECT_TRUE(GetOrInsertViewSlot(doc_->ProjectSettings().views, 3).rowNames.contains(ComparisonName()));

  graph.at({kGraphSeriesEvents, 1}).Display = false; // toggled in comparison mode
  bar_.EndComparison();
  EXPECT_TRUE(SeriesStyleMapsEqual(graph, normal));
  EXPECT_TRUE(doc_->ProjectSettings().Rows(kRowCategory15).rows.empty());
  EXPECT_FALSE(GetOrInsertViewSlot(doc_->ProjectSettings().views, 3).rowNames.contains(ComparisonName()));
  for (int kind : {0, 1, 3})
    EXPECT_FALSE(GetOrInsertViewSlot(doc_->ProjectSettings().views, kind).open) << kind;

  bar_.StartComparison();
  EXPECT_FALSE(graph.at({kGraphSeriesEvents, 1}).Display) << "the comparison styles as last left";
  EXPECT_TRUE(graph.at({kGraphSeriesAlternative, 0}).Display);
  bar_.EndComparison();
  // A new project forgets them.
  bar_.Reset();
  bar_.StartComparison();
  EXPECT_TRUE(graph.at({kGraphSeriesEvents, 1}).Display);
  bar_.EndComparison();
}

// Graph 1's layout applied by its settings sheet while the bar is hidden survives the next
// showing and hiding of the bar; without the hand-off the bar would put the layout it kept
// from its first showing back.
TEST_F(CompForecastsBarTest, GraphSettingsAppliedWhileHiddenSurviveTheNextComparison) {
  doc_->AssignActiveIndex(p2_);
  GraphOptions& graph1 = doc_->Options().GraphPanes[1];
  graph1.GraphType = 0;
  bar_.StartComparison();
  bar_.EndComparison();
  graph1.GraphType = 1; // the sheet's year-over-year radio
  graph1.GraphNoZoom = 0;
  bar_.StoreGraphStyles();
  bar_.StartComparison();
  bar_.EndComparison();
  EXPECT_EQ(graph1.GraphType, 1);
  EXPECT_EQ(graph1.GraphNoZoom, 0);
  // Applied while shown, the comparison mode keeps it for its next showing.
  bar_.StartComparison();
  graph1.GraphType = 0;
  bar_.StoreGraphStyles();
  bar_.EndComparison();
  EXPECT_EQ(graph1.GraphType, 1);
  bar_.StartComparison();
  EXPECT_EQ(graph1.GraphType, 0);
  bar_.EndComparison();
}

// The model, BIC and MAPE lines of each side, shown only with the debug keys: the straight
// line through 1..24 fits exactly, so the copy's MAPE is 0.00%.
TEST_F(CompForecastsBarTest, StatisticsLinesOnlyWithTheDebugKeys) {
  doc_->AssignActiveIndex(p2_);
  bar_.StartComparison();
  bar_.BuildModifierText("CFIT=LINE", true);
  EXPECT_EQ(bar_.StatisticsTip(true), "");
  EXPECT_EQ(bar_.StatisticsTip(false), "");
  doc_->RunSession().SetDebugKeys(true);
  const std::string copy = bar_.StatisticsTip(false);
  EXPECT_EQ(copy.rfind("Model: ", 0), 0u) << copy;
  EXPECT_NE(copy.find("\nBIC: "), std::string::npos) << copy;
  EXPECT_NE(copy.find("\nMAPE: 0.00%"), std::string::npos) << copy;
  EXPECT_EQ(bar_.StatisticsTip(true).rfind("Model: ", 0), 0u);
  doc_->RunSession().SetDebugKeys(false);
  bar_.EndComparison();
}

} // namespace
} // namespace vantrel::testing
