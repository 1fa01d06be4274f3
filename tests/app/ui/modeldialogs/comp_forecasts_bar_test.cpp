// The compare-forecasts bar's rules over a real forecast project (North: P1 sells now and
// then, P2 the month number): which items it compares, the texts it builds, the tags before
// them, what Apply and Copy Current do and when they are offered.
#include "app/ui/modeldialogs/comp_forecasts_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/items/item.h"
#include "app/document/document/hierarchy_forecast_steps.h"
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
    doc_->forecastSteps = std::make_shared<HierarchyForecastSteps>(doc_->MainHierarchy(), ItemForecaster{});
    doc_->forecastMode = 3;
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
  doc_->ActiveItem = p2_;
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
  doc_->ActiveItem = p2_;
  EXPECT_TRUE(bar_.CanCompare());
  doc_->ActiveItem = north_;
  EXPECT_TRUE(bar_.CanCompare());
  doc_->ActiveItem = -1;
  EXPECT_FALSE(bar_.CanCompare()) << "no active item";
  doc_->ActiveItem = p2_;
  doc_->SetProjectState(kStateDataRead);
  EXPECT_FALSE(bar_.CanCompare()) << "no forecast yet";
  Reforecast();
  Set(north_, "\\INDEXES");
  doc_->ActiveItem = p1_;
  EXPECT_FALSE(bar_.CanCompare()) << "INDEXES above";
  doc_->ActiveItem = north_;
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
  doc_->ActiveItem = p2_;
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
  doc_->ActiveItem = p2_;
  EXPECT_EQ(bar_.GetReconcileTag(true), "") << "an end item under a bottom-up group";
  doc_->ActiveItem = north_;
  bar_.StartComparison();
  EXPECT_EQ(bar_.GetReconcileTag(true), "[BOTTOMUP]");
  EXPECT_EQ(bar_.CurrentDisplay(), "[BOTTOMUP] " + bar_.CurrentText());
  bar_.BuildModifierText("\\TOPDOWN", true);
  EXPECT_EQ(bar_.GetReconcileTag(false), "") << "the comparison makes the group top-down";
  Set(north_, "\\TOPDOWN");
  EXPECT_EQ(bar_.GetReconcileTag(true), "");
  doc_->ActiveItem = p1_;
  EXPECT_EQ(bar_.GetReconcileTag(true), "[TOPDOWN]");
  EXPECT_EQ(bar_.GetReconcileTag(false), "[TOPDOWN]");
}

TEST_F(CompForecastsBarTest, ApplySetsTheComparisonOnTheItemAlone) {
  doc_->ActiveItem = p1_;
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
  doc_->ActiveItem = p2_;
  bar_.StartComparison();
  bar_.BuildModifierText("EXSM", true);
  bar_.OnCopyCurrent();
  EXPECT_EQ(bar_.ComparisonText(), Modifiers(p2_));
  EXPECT_FALSE(bar_.CanCopyCurrent());
}

TEST_F(CompForecastsBarTest, ApplyIsOfferedUnderATopDownGroupEvenWhenEqual) {
  Set(north_, "\\TOPDOWN");
  doc_->ActiveItem = p1_;
  bar_.StartComparison();
  EXPECT_EQ(bar_.CurrentText(), bar_.ComparisonText());
  EXPECT_TRUE(bar_.CanApplyComparison());
  EXPECT_FALSE(bar_.CanCopyCurrent());
}

TEST_F(CompForecastsBarTest, FollowingAnItemThatCannotBeComparedSaysSo) {
  doc_->ActiveItem = p2_;
  bar_.StartComparison();
  Set(north_, "\\INDEXES");
  doc_->ActiveItem = p1_;
  EXPECT_FALSE(bar_.FollowActiveItem());
  doc_->ActiveItem = north_;
  Set(north_, "\\TOPDOWN");
  doc_->ActiveItem = p2_;
  EXPECT_TRUE(bar_.FollowActiveItem());
  EXPECT_EQ(bar_.CurrentText(), Modifiers(p2_));
}

} // namespace
} // namespace vantrel::testing
