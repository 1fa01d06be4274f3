// The items page of a graph window's settings over a document of end items: the coercions of
// the include, relative scaling and stacking choices (each with a beep), single level keeping
// the first selected item and listing its level, the refusals of no selection and of more
// items than the limit, Apply's item set (empty for the active item alone) and an item that
// no longer exists.
#include "app/ui/graph/graph_items_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/view_registry.h"
#include "tests/app/document/item_document_fixture.h"
#include "tests/app/ui/dialogs/fake_dialog_controls.h"

namespace vantrel::testing {
namespace {

using ui::CGraphItemsDlg;
using ui::FakeDialogControls;
using ui::PropertyPageBase;

constexpr int kGraph1 = 1;

// The page's base over the plain controls; the logic follows every control itself.
class ItemsHostPage final : public PropertyPageBase {
 public:
  ItemsHostPage(CScriptDoc& doc, ui::DialogControls& controls)
      : PropertyPageBase(doc, ui::kGraphItemsPageId, controls) {}
};

class GraphItemsPageTest : public ItemDocumentTest {
 protected:
  void SetUp() override {
    CGraphItemsDlg::ResetRemembered();
    for (const int id : {ui::kIdGiForecasts, ui::kIdGiRelative, ui::kIdGiStackedBars, ui::kIdGiStackedAreas,
                         ui::kIdGiTitle, ui::kIdGiSingleLevel, ui::kIdGiNormalize, ui::kIdGiGroupByName,
                         ui::kIdGiSort, ui::kIdGiAncestry, ui::kIdGiHotList})
      controls_.Add(id);
  }
  void TearDown() override { CGraphItemsDlg::ResetRemembered(); }
  // `count` end items at the top level, the active one first.
  void MakeItems(int count) {
    doc_ = MakeItemDocument(count, 0);
    doc_->AssignActiveIndex(0);
    doc_->AssignProjectState(kStateDataRead);
  }
  CGraphItemsDlg& Open(bool debugKeys = false) {
    host_ = std::make_unique<ItemsHostPage>(*doc_, controls_);
    page_ = std::make_unique<CGraphItemsDlg>(*host_, kGraph1, debugKeys);
    page_->OnInitDialog();
    return *page_;
  }
  void Check(int id, bool checked) {
    controls_.SetChecked(id, checked);
    page_->OnChange();
  }
  std::vector<int> SelectedItems() const {
    std::vector<int> items;
    for (const int position : page_->Selected())
      items.push_back(page_->Entries()[static_cast<std::size_t>(position)].data);
    return items;
  }
  std::set<int>& ViewItems() { return GetOrInsertViewSlot(doc_->ProjectSettings().views, kGraph1).itemSet; }

  std::unique_ptr<CScriptDoc> doc_;
  FakeDialogControls controls_;
  std::unique_ptr<ItemsHostPage> host_;
  std::unique_ptr<CGraphItemsDlg> page_;
};

TEST_F(GraphItemsPageTest, NoneWithoutForecastsTurnsBackToHistoryWithABeep) {
  MakeItems(3);
  Open();
  Check(ui::kIdGiForecasts, false);
  EXPECT_EQ(page_->Beeps(), 0);
  page_->OnIncludeChosen(ui::kIncludeNone);
  EXPECT_EQ(page_->Include(), ui::kIncludeHistory);
  EXPECT_EQ(page_->Beeps(), 1);
  EXPECT_EQ(viewFrame_->asteriskSounds, 1);
  // With forecasts on, None stays.
  Check(ui::kIdGiForecasts, true);
  page_->OnIncludeChosen(ui::kIncludeNone);
  EXPECT_EQ(page_->Include(), ui::kIncludeNone);
  EXPECT_EQ(page_->Beeps(), 1);
}

TEST_F(GraphItemsPageTest, RelativeScalingClearsStackingAndTheStackedOptionsExcludeEachOther) {
  MakeItems(3);
  Open();
  Check(ui::kIdGiStackedBars, true);
  EXPECT_TRUE(controls_.IsEnabled(ui::kIdGiNormalize));
  Check(ui::kIdGiStackedAreas, true);
  EXPECT_FALSE(controls_.IsChecked(ui::kIdGiStackedBars));
  EXPECT_TRUE(controls_.IsChecked(ui::kIdGiStackedAreas));
  EXPECT_EQ(page_->Beeps(), 1);
  Check(ui::kIdGiStackedBars, true);
  EXPECT_TRUE(controls_.IsChecked(ui::kIdGiStackedBars));
  EXPECT_FALSE(controls_.IsChecked(ui::kIdGiStackedAreas));
  Check(ui::kIdGiRelative, true);
  EXPECT_FALSE(controls_.IsChecked(ui::kIdGiStackedBars));
  EXPECT_FALSE(controls_.IsChecked(ui::kIdGiStackedAreas));
  EXPECT_FALSE(controls_.IsEnabled(ui::kIdGiStackedBars));
  EXPECT_FALSE(controls_.IsEnabled(ui::kIdGiNormalize));
  EXPECT_EQ(page_->Beeps(), 3);
}

TEST_F(GraphItemsPageTest, SingleLevelKeepsTheFirstSelectedItemAndListsItsLevel) {
  MakeItems(5);
  // Items 3 and 4 stand one level down, under item 2.
  for (const int index : {3, 4})
    main_->items[static_cast<std::size_t>(index)]->levelKeys = {"I2", "X" + std::to_string(index)};
  doc_->AssignActiveIndex(2);
  Open();
  EXPECT_EQ(page_->Entries().size(), 5U);
  page_->OnSelectionChanged({3, 4, 1});
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 3, 4}));
  Check(ui::kIdGiSingleLevel, true);
  // The first selected entry (item 1, top level) stays, with the top level's items listed.
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1}));
  std::vector<int> listed;
  for (const ui::ListEntry& entry : page_->Entries()) listed.push_back(entry.data);
  EXPECT_EQ(listed, (std::vector<int>{0, 1, 2}));
  // The ancestors shown with each name.
  page_->OnSelectionChanged({});
  Check(ui::kIdGiSingleLevel, false);
  Check(ui::kIdGiAncestry, true);
  EXPECT_EQ(page_->Entries()[3].text, "I2 > I3");
}

TEST_F(GraphItemsPageTest, NoSelectionAndMoreThanTheLimitAreRefused) {
  MakeItems(ui::kMaxGraphItems + 1);
  Open();
  page_->OnClearSelection();
  std::optional<ui::PageRefusal> refused = page_->RefusedInput();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message, "Select at least one item for the graph.");
  EXPECT_FALSE(page_->OnApply());
  // The active item is selected again.
  EXPECT_EQ(SelectedItems(), (std::vector<int>{0}));
  page_->OnSelectAll();
  ASSERT_EQ(page_->Selected().size(), 101U);
  refused = page_->RefusedInput();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message, "A graph shows at most 100 items: select fewer items.");
  EXPECT_FALSE(page_->OnApply());
  EXPECT_TRUE(ViewItems().empty());
  // Exactly the limit is taken.
  std::vector<int> hundred;
  for (int i = 0; i < ui::kMaxGraphItems; ++i) hundred.push_back(i);
  page_->OnSelectionChanged(hundred);
  EXPECT_FALSE(page_->RefusedInput().has_value());
  EXPECT_TRUE(page_->OnApply());
  EXPECT_EQ(ViewItems().size(), 100U);
}

TEST_F(GraphItemsPageTest, ApplyStoresTheItemsAndTheActiveItemAloneLeavesTheGraphSingle) {
  MakeItems(4);
  doc_->Options().GraphPanes[1].GraphType = 1;
  Open();
  EXPECT_EQ(SelectedItems(), (std::vector<int>{0}));
  EXPECT_FALSE(page_->IsModified()) << "only looked at";
  page_->OnSelectionChanged({0, 2});
  EXPECT_TRUE(page_->IsModified());
  controls_.SetText(ui::kIdGiTitle, "Two items");
  page_->OnChange();
  ASSERT_TRUE(page_->OnApply());
  EXPECT_EQ(ViewItems(), (std::set<int>{0, 2}));
  EXPECT_EQ(doc_->Options().GraphPanes[1].MIGraphTitle, "Two items");
  EXPECT_EQ(doc_->Options().GraphPanes[1].GraphType, 0);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_FALSE(page_->IsModified());
  page_->OnSelectionChanged({0});
  ASSERT_TRUE(page_->OnApply());
  EXPECT_TRUE(ViewItems().empty());
  page_->OnSelectionChanged({1, 2});
  ASSERT_TRUE(page_->OnApply());
  ASSERT_TRUE(page_->OnLeaveMultiItemGraph());
  EXPECT_TRUE(ViewItems().empty());
}

TEST_F(GraphItemsPageTest, AnItemThatNoLongerExistsIsNotListed) {
  MakeItems(3);
  ViewItems() = {1, 57};
  Open();
  EXPECT_EQ(page_->Entries().size(), 3U);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1}));
}

// Only with the debug keys on does the page offer the fitted values and group by name.
TEST_F(GraphItemsPageTest, TheDebugKeysAddTheFittedChoiceAndGroupByName) {
  MakeItems(2);
  for (const bool debugKeys : {false, true}) {
    SCOPED_TRACE(debugKeys ? "debug keys" : "plain");
    Open(debugKeys);
    std::vector<int> offered;
    for (const ui::ListEntry& entry : page_->IncludeEntries()) offered.push_back(entry.data);
    EXPECT_EQ(offered, debugKeys ? (std::vector<int>{ui::kIncludeNone, ui::kIncludeHistory,
                                                     ui::kIncludeFitted, ui::kIncludeForecastHistory})
                                 : (std::vector<int>{ui::kIncludeNone, ui::kIncludeHistory,
                                                     ui::kIncludeForecastHistory}));
    EXPECT_EQ(controls_.IsShown(ui::kIdGiGroupByName), debugKeys);
  }
}

// The tip over an entry is its item's description with its '&' as blanks; beside the text,
// off every entry and for an item deleted meanwhile there is none.
TEST_F(GraphItemsPageTest, TheListsTipIsTheDescriptionOfTheItemUnderThePointer) {
  MakeItems(3);
  doc_->GetItem(0)->strDescription = "Tea & Coffee";
  doc_->GetItem(1)->strDescription = "Sugar";
  Open();
  ASSERT_EQ(page_->Entries().size(), 3U);
  EXPECT_EQ(page_->EntryTooltip(0, true), "Tea   Coffee") << "the first item has its tip too";
  EXPECT_EQ(page_->EntryTooltip(1, true), "Sugar");
  EXPECT_EQ(page_->EntryTooltip(1, false), "") << "beside the entry's text";
  EXPECT_EQ(page_->EntryTooltip(-1, true), "") << "off every entry";
  EXPECT_EQ(page_->EntryTooltip(3, true), "");
  doc_->GetItem(2)->strDescription = "Salt";
  EXPECT_EQ(page_->EntryTooltip(2, true), "Salt");
  doc_->GetItem(1)->strDescription.clear();
  EXPECT_EQ(page_->EntryTooltip(1, true), "") << "no description";
  doc_->MainItems().DeleteAllItems(); // the list still shows the items that went
  EXPECT_EQ(page_->EntryTooltip(2, true), "") << "an item deleted meanwhile";
}

} // namespace
} // namespace vantrel::testing
