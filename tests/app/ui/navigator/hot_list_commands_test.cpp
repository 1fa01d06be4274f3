// The hot list as one series, on the flat and rising project read into a real SQLite project
// database and forecast: the total item built from the listed items' history, the helper
// variable made from it through the create-helper dialog's logic, the rules of 2724 and 3088
// and the graph window that shows the hot list or its total.
#include "app/ui/navigator/hot_list_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/document/document/graphs/graph_series_assembly.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/editing/helper_records.h"
#include "app/document/imports/item_lists/hot_list_total_item.h"
#include "app/ui/modeldialogs/create_helper_dlg.h"
#include "app/ui/navigator/hot_list.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::ui {
namespace {

// Each test starts from a project that is read and forecast, with the hot list still empty and P1
// and P2 found by name. The tests fill the list with AddToHotList() and then follow it along one
// of two paths: into a total item, which the create-helper logic turns into a record that
// StoreCreatedHelper() puts in the document, or into the view slot of a graph window. The refusal
// texts depend on the list, the project state and the slots, so those tests change one of these at
// a time.
class HotListSeriesTest : public testing::SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp() returns from that function alone, so this one has to stop by
    // itself before it uses a project that was never made.
    if (IsSkipped()) return;
    doc_ = ReadAndForecastSqliteProject();
    p1_ = IndexOf("P1");
    p2_ = IndexOf("P2");
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
    // The helper command refuses a project that is only read, so a failed forecast is reported
    // here instead of as a puzzling failure in a test.
    ASSERT_GE(doc_->GetProjectState(), kStateForecastMade);
  }
  // Gives the first main item of that name, or -1. SetUp() asserts on the result because the tests
  // use it as an index unchecked.
  int IndexOf(const std::string& name) const {
    for (int i = 0; i < doc_->GetMainItemCount(); ++i)
      if (doc_->GetItem(i)->line.szName == name) return i;
    return -1;
  }
  // The history array starts at the item's origin, so the absolute period becomes an offset: with
  // origin 24241, period 24264 reads element 23. Nothing checks the range; the period must lie
  // inside the history.
  static double HistoryAt(const CItem& item, int period) {
    return item.series[kSeriesHistory]->GetData()[period - item.GetOrigin()];
  }

  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1;
  int p2_ = -1;
};

// 2020/1 and 2021/12 as absolute periods (year x 12 + month).
constexpr int kJanuary2020 = 24241;
// The month counts from 1, so December is 2021 x 12 + 12 = 24264. Dividing that by 12 gives 2022;
// subtract 1 first to get the year back.
constexpr int kDecember2021 = 24264;

TEST_F(HotListSeriesTest, TheTotalItemHoldsTheListedItemsHistorySummedUnderTheHotListsName) {
  EXPECT_EQ(BuildHotListTotalItem(*doc_, kHotListTotalModel), nullptr) << "an empty hot list has no total";
  AddToHotList(*doc_, {p1_, p2_});
  const std::unique_ptr<CItem> total = BuildHotListTotalItem(*doc_, kHotListTotalModel);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->line.szName, "HOTLIST");
  EXPECT_EQ(total->strDescription, "2 Items");
  EXPECT_NE(total->line.GetModifierText(false, false).find("WINTERS"), std::string::npos)
      << total->line.GetModifierText(false, false);
  // P1 10 a month, P2 the month number: 11 in January 2020 up to 34 in December 2021.
  EXPECT_EQ(total->GetOrigin(), kJanuary2020);
  EXPECT_EQ(total->nY1, 2020);
  EXPECT_EQ(total->nP1, 1);
  EXPECT_EQ(total->GetHistoryCount(false), 24);
  EXPECT_DOUBLE_EQ(HistoryAt(*total, kJanuary2020), 11.0);
  // Eleven periods on is December 2020: 10 from P1 and 12 from P2.
  EXPECT_DOUBLE_EQ(HistoryAt(*total, kJanuary2020 + 11), 22.0);
  EXPECT_DOUBLE_EQ(HistoryAt(*total, kDecember2021), 34.0);
  ASSERT_TRUE(total->HasForecast()) << "forecast with the model named";
  // A history rising by one a month goes on rising by one: 35 in January 2022.
  ASSERT_TRUE(total->HasSeriesValue(kSeriesAdjusted, kDecember2021 + 1));
  // The model estimates its level and trend, so the forecast is compared with a tolerance, unlike
  // the exact sums of the history.
  EXPECT_NEAR(total->GetSeriesValue(kSeriesAdjusted, kDecember2021 + 1, true), 35.0, 0.5);

  // The list's entries count, not its distinct items; the total follows the list.
  AddToHotList(*doc_, {p1_});
  const std::unique_ptr<CItem> three = BuildHotListTotalItem(*doc_, kHotListTotalModel);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->strDescription, "3 Items");
  // P1 is listed twice and counts twice: 10 + 10 + 1 = 21.
  EXPECT_DOUBLE_EQ(HistoryAt(*three, kJanuary2020), 21.0);
}

TEST_F(HotListSeriesTest, AHelperMadeFromTheTotalHoldsItsHistoryAndReplacesOneOfItsName) {
  AddToHotList(*doc_, {p1_, p2_});
  const std::unique_ptr<CItem> total = BuildHotListTotalItem(*doc_, kHotListTotalModel);
  ASSERT_NE(total, nullptr);
  ItemRecord record;
  record.periodsPerCycle = 12;
  // The logic object writes its result into the record passed here, so the record must outlive it.
  // The cycle length is set beforehand; name, description and values are read only after Ok().
  CCreateHelperDlg logic(*doc_, *total, kGraphHotListTotal, record);
  EXPECT_EQ(logic.Name(), "_HOTLIST");
  EXPECT_EQ(logic.StartPeriod(), kJanuary2020);
  EXPECT_EQ(logic.EndPeriod(), kDecember2021);
  EXPECT_EQ(logic.CountText(), "24 Periods");
  ASSERT_TRUE(logic.Ok());
  EXPECT_EQ(record.name, "_HOTLIST");
  EXPECT_EQ(record.description, "HOTLIST History");
  ASSERT_EQ(record.values.size(), 24u);
  EXPECT_DOUBLE_EQ(record.values.at(kJanuary2020), 11.0);
  EXPECT_DOUBLE_EQ(record.values.at(kDecember2021), 34.0);
  // Ok() fills the record, and this separate call brings the helper into the document.
  ASSERT_TRUE(StoreCreatedHelper(*doc_, record, 12));
  const int helper = FindHelperIndex(*doc_, "_HOTLIST");
  ASSERT_GE(helper, 0);
  // Helpers follow the main items in the document's numbering, so a helper index needs the main
  // item count added before GetItem() can take it.
  const CItem* stored = doc_->GetItem(doc_->GetMainItemCount() + helper);
  ASSERT_NE(stored, nullptr);
  EXPECT_DOUBLE_EQ(HistoryAt(*stored, kDecember2021), 34.0);

  // With the forecast: the total's own forecast follows its history, 35 in January 2022.
  ItemRecord forecast;
  forecast.periodsPerCycle = 12;
  CCreateHelperDlg withForecast(*doc_, *total, kGraphHotListTotal, forecast);
  // An empty reason means that the content can be chosen; it is asked before SetContent() relies
  // on it.
  EXPECT_EQ(withForecast.WhyNotContent(HelperContent::HistoryAndForecast), "");
  withForecast.SetContent(HelperContent::HistoryAndForecast);
  withForecast.SetName("_HotListPlan");
  ASSERT_TRUE(withForecast.Ok());
  ASSERT_TRUE(forecast.values.contains(kDecember2021 + 1));
  EXPECT_DOUBLE_EQ(forecast.values.at(kDecember2021), 34.0);
  EXPECT_NEAR(forecast.values.at(kDecember2021 + 1), 35.0, 0.5);

  // P1 alone on the list: the helper of that name takes the new total, 10 a month.
  ClearHotList(*doc_);
  AddToHotList(*doc_, {p1_});
  const std::unique_ptr<CItem> flat = BuildHotListTotalItem(*doc_, kHotListTotalModel);
  ASSERT_NE(flat, nullptr);
  ItemRecord again;
  again.periodsPerCycle = 12;
  CCreateHelperDlg replace(*doc_, *flat, kGraphHotListTotal, again);
  // The name _HOTLIST is already taken by the helper stored above, so the answer has to be queued
  // before Ok() runs.
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  ASSERT_TRUE(replace.Ok());
  ASSERT_TRUE(StoreCreatedHelper(*doc_, again, 12));
  EXPECT_EQ(FindHelperIndex(*doc_, "_HOTLIST"), helper) << "the same helper, replaced";
  // The item is fetched again because the pointer from before the replacement need not point to
  // the current one.
  stored = doc_->GetItem(doc_->GetMainItemCount() + helper);
  EXPECT_DOUBLE_EQ(HistoryAt(*stored, kDecember2021), 10.0);
}

TEST_F(HotListSeriesTest, TheHotListsMenuOffersTheListInAGraph) {
  AddToHotList(*doc_, {p1_});
  const MenuModel menu = HotListContextMenu(*doc_, false);
  const int shown = FindMenuItemPosition(menu, ID_HOT_LIST_IN_GRAPH);
  ASSERT_GE(shown, 0) << "also without the debug keys";
  EXPECT_EQ(menu.Entries()[static_cast<std::size_t>(shown)].text, "Show in Graph");
  EXPECT_EQ(FindMenuItemPosition(menu, ID_HOT_LIST_CREATE_HELPER), -1);
  const MenuModel debug = HotListContextMenu(*doc_, true);
  // The two entries must be neighbours, the graph entry directly after the helper entry, so the
  // check compares positions and not just presence.
  EXPECT_EQ(FindMenuItemPosition(debug, ID_HOT_LIST_IN_GRAPH),
            FindMenuItemPosition(debug, ID_HOT_LIST_CREATE_HELPER) + 1)
      << "beside the helper made from the hot list";
}

TEST_F(HotListSeriesTest, TheCommandsSayWhyTheyCannotRun) {
  const auto text = [](int id) { return platform::GetResourceString(id); };
  EXPECT_EQ(WhyNoHotListHelper(nullptr), text(platform::kIdsNoProjectOpen));
  EXPECT_EQ(WhyNoHotListGraph(nullptr), text(platform::kIdsNoProjectOpen));
  EXPECT_EQ(WhyNoHotListHelper(doc_.get()), text(platform::kIdsHotListEmpty));
  EXPECT_EQ(WhyNoHotListGraph(doc_.get()), text(platform::kIdsHotListNoDataItem));
  AddToHotList(*doc_, {p1_});
  EXPECT_EQ(WhyNoHotListHelper(doc_.get()), "");
  EXPECT_EQ(WhyNoHotListGraph(doc_.get()), "");
  // Five graph windows shown leave no window for the list.
  for (const int kind : {1, 13, 14, 15, 16}) {
    // The slots are set directly, without opening windows. With all five kinds visible the graph
    // command has nowhere to go; hiding kind 15 alone is enough to allow it again.
    CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
  }
  EXPECT_EQ(WhyNoHotListGraph(doc_.get()), text(platform::kIdsEveryGraphWindowShown));
  GetOrInsertViewSlot(doc_->ProjectSettings().views, 15).frameVisible = false;
  EXPECT_EQ(WhyNoHotListGraph(doc_.get()), "") << "a hidden window is shown again";
  // The list still holds P1, so only the lowered state can change the answers: the helper needs
  // forecasts, while the graph is content with data read.
  doc_->AssignProjectState(kStateDataRead);
  EXPECT_EQ(WhyNoHotListHelper(doc_.get()), text(platform::kIdsHotListNeedsForecasts));
  EXPECT_EQ(WhyNoHotListGraph(doc_.get()), "");
  doc_->AssignProjectState(kStateScriptDefined);
  EXPECT_EQ(WhyNoHotListGraph(doc_.get()), text(platform::kIdsHotListNeedsData));
}

TEST_F(HotListSeriesTest, TheNextGraphWindowAfterTheFirstShowsTheListOrItsTotal) {
  // P2 goes in first so that list order differs from index order. The returned items keep the
  // list's order, while the slot's set is sorted and cannot show it.
  AddToHotList(*doc_, {p2_, p1_});
  const HotListGraph listed = ShowHotListInGraph(*doc_);
  EXPECT_EQ(listed.viewKind, 13) << "graph window 2";
  EXPECT_EQ(listed.items, (std::vector<int>{p2_, p1_})) << "in list order";
  EXPECT_EQ(GetOrInsertViewSlot(doc_->ProjectSettings().views, 13).itemSet, (std::set<int>{p1_, p2_}));
  EXPECT_GE(doc_->Options().NumGraphs, 2);
  // This call depends on the one before, which left kind 13 shown, so the search moves on to kind
  // 14.
  const HotListGraph total = ShowHotListTotalInGraph(*doc_);
  EXPECT_EQ(total.viewKind, 14) << "graph window 2 is shown already";
  // The total is no item of the project; this constant takes the place of an item index in the
  // result and in the slot's set.
  EXPECT_EQ(total.items, std::vector<int>{kGraphHotListTotal});
  EXPECT_EQ(GetOrInsertViewSlot(doc_->ProjectSettings().views, 14).itemSet,
            std::set<int>{kGraphHotListTotal});
}

} // namespace
} // namespace vantrel::ui
