// The navigator's detail switches on the flat and rising project read into a real SQLite
// project database: each command flips its switch and the detail texts follow; the five are
// the item selection dialog's and keep their state for the next project, the helpers switch
// is the project's own; the search box's menu shows them checked, with cut and copy grey
// without a selection.
#include "app/ui/selection/navigator_detail_switches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/ui/selection/sel_items_dlg.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::ui {
namespace {

class NavigatorDetailSwitchesTest : public testing::SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    saved_ = RememberedSelItemsSwitches();
    RememberedSelItemsSwitches() = SelItemsSwitches{};
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    for (int i = 0; i < doc_->GetMainItemCount(); ++i)
      if (doc_->GetItem(i)->line.szName == "P1") p1_ = i;
    ASSERT_GE(p1_, 0);
  }
  void TearDown() override { RememberedSelItemsSwitches() = saved_; }
  std::string DetailOfP1() const {
    return doc_->Views().Navigator().registry.Detail(doc_->GetItem(p1_)->hNavigatorItem);
  }

  SelItemsSwitches saved_;
  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1;
};

TEST_F(NavigatorDetailSwitchesTest, EachCommandFlipsItsSwitchAndTheDetailTextsFollow) {
  // Two attribute values of P1, which the filters switch adds.
  AttributeValue coast;
  coast.strValue = "Coast";
  AttributeValue red;
  red.strValue = "Red";
  doc_->GetItem(p1_)->attributeValues = {coast, red};
  ApplyNavigatorDetailSwitches(*doc_);
  RefreshNavigatorDetails(*doc_);
  EXPECT_EQ(DetailOfP1(), "P1 flat ") << "name and description at the start";
  struct Step {
    int command;
    bool on;
    std::string detail;
  };
  const std::vector<Step> steps = {
      {ID_NAV_DETAIL_NAME, false, "flat "},        {ID_NAV_DETAIL_DESCRIPTION, false, ""},
      {ID_NAV_DETAIL_FILTERS, true, " Coast Red"}, {ID_NAV_DETAIL_NAME, true, "P1  Coast Red"},
      {ID_NAV_DETAIL_FILTERS, false, "P1 "},
  };
  for (const Step& step : steps) {
    ToggleNavigatorDetail(*doc_, step.command);
    EXPECT_EQ(IsNavigatorDetailOn(*doc_, step.command), step.on) << step.command;
    EXPECT_EQ(DetailOfP1(), step.detail) << "after " << step.command;
  }
  const SelItemsSwitches& run = RememberedSelItemsSwitches();
  EXPECT_TRUE(run.name);
  EXPECT_FALSE(run.description) << "the item selection dialog's switch";
  EXPECT_FALSE(run.filters);
  ToggleNavigatorDetail(*doc_, 2241); // no switch: nothing changes
  EXPECT_EQ(DetailOfP1(), "P1 ");
}

TEST_F(NavigatorDetailSwitchesTest, TheFiveKeepTheirStateForTheNextProjectTheHelpersSwitchIsTheProjects) {
  ToggleNavigatorDetail(*doc_, ID_NAV_DETAIL_MODIFIERS);
  ToggleNavigatorDetail(*doc_, ID_NAV_DETAIL_COMMENTS);
  ToggleNavigatorDetail(*doc_, ID_NAV_DETAIL_HELPERS);
  EXPECT_TRUE(doc_->Views().ShowsHelperDetails());
  EXPECT_TRUE(IsNavigatorDetailOn(*doc_, ID_NAV_DETAIL_HELPERS));
  const std::unique_ptr<CScriptDoc> next = ReadSqliteProject(FlatAndRisingSales());
  EXPECT_FALSE(next->Views().Navigator().display.modifiers) << "before the switches are applied";
  EXPECT_TRUE(ApplyNavigatorDetailSwitches(*next)) << "they differ from the new project's own";
  EXPECT_TRUE(next->Views().Navigator().display.modifiers);
  EXPECT_TRUE(next->Views().Navigator().display.comments);
  EXPECT_TRUE(next->Views().Navigator().display.name);
  EXPECT_TRUE(IsNavigatorDetailOn(*next, ID_NAV_DETAIL_MODIFIERS));
  EXPECT_FALSE(IsNavigatorDetailOn(*next, ID_NAV_DETAIL_HELPERS)) << "the new project's own helpers switch";
  EXPECT_FALSE(ApplyNavigatorDetailSwitches(*next)) << "applied again: nothing changes";
}

TEST_F(NavigatorDetailSwitchesTest, TheSearchBoxMenuShowsTheSwitchesCheckedAndTheEditCommands) {
  ApplyNavigatorDetailSwitches(*doc_);
  const MenuModel menu = NavigatorDetailMenu(*doc_, false);
  struct Line {
    int command;
    std::string text;
    bool checked;
    bool enabled;
  };
  const std::vector<Line> expected = {{2634, "Name", true, true},
                                      {2635, "Description", true, true},
                                      {2636, "Filters", false, true},
                                      {2637, "Modifiers", false, true},
                                      {2638, "Comments", false, true},
                                      {3375, "Helpers", false, true},
                                      {0, "", false, true},
                                      {2666, "Cut", false, false},
                                      {2667, "Copy", false, false},
                                      {2668, "Paste", false, true}};
  ASSERT_EQ(menu.Entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const MenuEntry& entry = menu.Entries()[i];
    EXPECT_EQ(entry.command, expected[i].command) << "at " << i;
    EXPECT_EQ(entry.text, expected[i].text) << "at " << i;
    EXPECT_EQ(entry.checked, expected[i].checked) << "at " << i;
    EXPECT_EQ(entry.enabled, expected[i].enabled) << "at " << i;
  }
  const MenuModel selected = NavigatorDetailMenu(*doc_, true);
  EXPECT_TRUE(selected.Entries()[7].enabled) << "cut with a selection";
  EXPECT_TRUE(selected.Entries()[8].enabled) << "copy with a selection";
}

} // namespace
} // namespace vantrel::ui
