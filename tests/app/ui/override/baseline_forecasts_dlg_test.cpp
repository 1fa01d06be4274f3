// The baseline forecasts page on a real project: North > P1 (10 every month, forecast at 10)
// and North > P2 (rising), forecast six months, the database on SQLite, and an external-data
// row "Promo" that stands for a forecast with a value of 30 for January 2022 only. The source
// list offers the rows that may stand for a forecast at the items' level; the filter's words
// must all occur in an item's path; switching the source commits the checks made first;
// unchecking gives the default source; the missing-value rule alone recomputes every item;
// several selected entries are checked together; the hot list checks its items; an item is
// not taken off the statistical forecast row; a source row deleted meanwhile assigns nothing.
#include "app/ui/override/baseline_forecasts_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/forecast/baseline_sources.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::kJanuary2022;
// Periods are numbered month by month, so the next month is one higher.
constexpr int kFebruary2022 = kJanuary2022 + 1;

// SetUp prepares a forecast document with candidate source rows, and Open builds the page on it. A
// test that needs an assignment or a changed document at the start makes it before Open, because
// the page takes its row types and its snapshot of the baselines there.
class BaselineForecastsPageTest : public vantrel::testing::SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it touches the document.
    if (IsSkipped()) return;
    doc_ = ReadAndForecastSqliteProject();
    ASSERT_GE(doc_->GetProjectState(), kStateForecastMade);
    // Promo must be the first external row: its values are written to slot 0 below, and Promo()
    // fetches row 0.
    AddRow(kRowExternal, "Promo", -1, false);
    AddRow(kRowExternal, "Region plan", 0, false); // above the items, not disaggregated
    AddRow(kRowExternal, "Split plan", 0, true);   // above the items, disaggregated
    ExtType margin;
    // ForecastEquivalent is left unset here, unlike in AddRow, and that keeps the row out of the
    // source list.
    margin.SetKind(kRowCalculated);
    margin.SetName("Margin"); // stands for no forecast
    doc_->ProjectSettings().Rows(kRowCalculated).rows.push_back(margin);
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
    // Both items get a value for January alone, so February is the gap that shows which
    // missing-value rule was applied.
    for (const int item : {p1_, p2_}) doc_->GetItem(item)->externalRows.Write()[0] = {{kJanuary2022, 30.0}};
  }
  void AddRow(int kind, const std::string& name, int level, bool disaggregate) {
    ExtType row;
    row.SetKind(kind);
    row.SetName(name);
    row.ForecastEquivalent = 1;
    row.HierLevel = level;
    row.Disaggregate = disaggregate;
    doc_->ProjectSettings().Rows(kind).rows.push_back(row);
  }
  // The row types and the snapshot are handed over before OnInitDialog, so the lists are first
  // filled with both in place. The page covers the end items, here P1 and P2, and starts with the
  // missing-value rule stored in the project.
  CBaselineForecastsDlg& Open() {
    std::vector<int> ends;
    doc_->MainHierarchy().CollectItemsInScope(ends, kScopeEndItems, false, -1);
    page_ = std::make_unique<CBaselineForecastsDlg>(*doc_, ends,
                                                    doc_->ProjectSettings().MissingBaselineStat != 0);
    page_->SetRowTypes(GetAllRowTypes(*doc_));
    page_->TakeBaselineSnapshot();
    page_->OnInitDialog();
    return *page_;
  }
  // Gives the position in the source list, where 0 is the default entry, or -1 when no entry has
  // that name.
  int SourceIndex(const std::string& name) const {
    const auto& entries = page_->Sources().entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].text == name) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const CheckListEntry& entry : page_->Entries()) labels.push_back(entry.text);
    return labels;
  }
  // The checks follow the order of the listed entries: without a filter, index 0 is P1 and index 1
  // is P2.
  std::vector<bool> Checks() const {
    std::vector<bool> checks;
    for (const CheckListEntry& entry : page_->Entries()) checks.push_back(entry.checked);
    return checks;
  }
  CItem& Item(int index) { return *doc_->GetItem(index); }
  double Baseline(int item, int period) { return Item(item).GetSeriesValue(kSeriesBaseline, period, false); }
  ExtType Promo() const { return GetExtType(*doc_, kRowExternal, 0); }

  // The page is declared after the document it refers to, so it is destroyed first.
  std::unique_ptr<CScriptDoc> doc_;
  std::unique_ptr<CBaselineForecastsDlg> page_;
  int p1_ = -1;
  int p2_ = -1;
};

TEST_F(BaselineForecastsPageTest, TheSourcesAreTheRowsThatMayStandForAForecastAtTheItemsLevel) {
  Open();
  EXPECT_EQ(page_->Sources().entries.at(0).text, "Default");
  EXPECT_EQ(page_->Sources().selection, 0);
  EXPECT_GT(SourceIndex("Promo"), 0);
  EXPECT_GT(SourceIndex("Split plan"), 0) << "a row above the items that may be disaggregated";
  EXPECT_EQ(SourceIndex("Region plan"), -1) << "above the items and not disaggregated";
  EXPECT_EQ(SourceIndex("Margin"), -1) << "stands for no forecast";
  EXPECT_EQ(Labels(), (std::vector<std::string>{"NORTH > P1", "NORTH > P2"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true})) << "both take the default source";
  EXPECT_FALSE(page_->IsModified());
}

TEST_F(BaselineForecastsPageTest, EveryWordOfTheFilterMustOccurInTheItemsPath) {
  Open();
  // Case does not matter, and "north" fits both paths; the 2 is what leaves P2 alone.
  page_->OnChangeFilter("north 2");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"NORTH > P2"}));
  // The quoted part, blanks included, occurs in both paths, so the 1 decides. Split at the blanks
  // it would be three separate words.
  page_->OnChangeFilter("\"h > p\" 1");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"NORTH > P1"})) << "quoted words stay together";
  // The first two are taken as plain characters and not as patterns, and the last is longer than
  // either path, so nothing matches. The size in the message tells which input failed.
  for (const std::string& hostile : std::vector<std::string>{"*", "[", std::string(5000, 'x')}) {
    page_->OnChangeFilter(hostile);
    EXPECT_TRUE(Labels().empty()) << hostile.size();
  }
  page_->OnClearFilter();
  EXPECT_EQ(Labels().size(), 2u);
  EXPECT_EQ(page_->Filter(), "");
}

TEST_F(BaselineForecastsPageTest, SwitchingTheSourceCommitsTheChecksMadeForThePreviousOne) {
  Open();
  ASSERT_TRUE(page_->OnSelchangeSource(SourceIndex("Promo")));
  // Neither item takes its baseline from Promo yet.
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
  page_->OnCheckChangeItemList(0, true);
  EXPECT_TRUE(page_->IsModified());
  // A row kind of 0 means the item is on the default source; the check so far lives in the page
  // only.
  EXPECT_EQ(Item(p1_).nBaselineRowKind, 0) << "nothing assigned before the switch";
  ASSERT_TRUE(page_->OnSelchangeSource(0));
  EXPECT_EQ(Item(p1_).nBaselineRowKind, kRowExternal);
  EXPECT_EQ(Item(p2_).nBaselineRowKind, 0);
  EXPECT_DOUBLE_EQ(Baseline(p1_, kJanuary2022), 30.0);
  EXPECT_DOUBLE_EQ(Baseline(p1_, kFebruary2022), 0.0) << "zeros fill what the row leaves empty";
  // P1 now belongs to Promo, so under the default entry only P2 is still checked.
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true})) << "the default entry's checks";
  EXPECT_FALSE(page_->IsModified());
}

TEST_F(BaselineForecastsPageTest, UncheckingAnItemAndApplyingGivesItTheDefaultSource) {
  // Assigned directly in the document before Open, so the page finds P1 already on Promo.
  ASSERT_EQ(AssignBaseline(*doc_, Promo(), {p1_}, false), BaselineAssignment::Assigned);
  Open();
  ASSERT_TRUE(page_->OnSelchangeSource(SourceIndex("Promo")));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false}));
  page_->OnCheckChangeItemList(0, false);
  EXPECT_TRUE(page_->OnApply());
  EXPECT_EQ(Item(p1_).nBaselineRowKind, 0);
  // On Promo this month was a gap filled with 0, so the 10 shows that the values were recomputed
  // and not just the source reset.
  EXPECT_DOUBLE_EQ(Baseline(p1_, kFebruary2022), 10.0) << "P1's statistical forecast";
  EXPECT_FALSE(page_->IsModified());
}

TEST_F(BaselineForecastsPageTest, ChangingOnlyTheMissingValueRuleRecomputesEveryItem) {
  ASSERT_EQ(AssignBaseline(*doc_, Promo(), {p1_, p2_}, false), BaselineAssignment::Assigned);
  ASSERT_DOUBLE_EQ(Baseline(p1_, kFebruary2022), 0.0);
  Open();
  // No source is selected and no check is touched, so the changed rule is the only thing OnApply
  // has to act on.
  page_->SetStatisticalFill(true);
  EXPECT_FALSE(page_->ZeroFill());
  EXPECT_TRUE(page_->OnApply());
  EXPECT_EQ(doc_->ProjectSettings().MissingBaselineStat, 1);
  EXPECT_DOUBLE_EQ(Baseline(p1_, kJanuary2022), 30.0) << "the row's own value stays";
  EXPECT_DOUBLE_EQ(Baseline(p1_, kFebruary2022), 10.0) << "P1's statistical forecast";
  // P2 rises, so its fill is compared with its own statistical series and not with a fixed number
  // as for P1.
  EXPECT_DOUBLE_EQ(Baseline(p2_, kFebruary2022),
                   Item(p2_).GetSeriesValue(kSeriesStatistical, kFebruary2022, false));
  EXPECT_EQ(Item(p2_).nBaselineRowKind, kRowExternal) << "each item keeps its source";
}

TEST_F(BaselineForecastsPageTest, SeveralSelectedEntriesAreCheckedTogetherAndTheHotListChecksItsItems) {
  Open();
  ASSERT_TRUE(page_->OnSelchangeSource(SourceIndex("Promo")));
  page_->OnSelchangeItemList({0});
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false})) << "one selected entry is only selected";
  page_->OnSelchangeItemList({0, 1});
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true}));
  // Both entries are checked by now, yet the button still offers to select all; its text turns
  // only after OnSelectAll has run.
  EXPECT_EQ(page_->SelectAllTextId(), kIdsBaselineSelectAll);
  doc_->SetHotList({p2_});
  page_->OnHotList();
  // The hot list replaces the checks instead of adding to them: P1, checked a moment ago, is
  // cleared.
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true}));
  page_->OnSelectAll();
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true}));
  EXPECT_EQ(page_->SelectAllTextId(), kIdsBaselineClearAll);
  page_->OnSelectAll();
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
  // The checks went through several states but ended as they were filled, both off. The page
  // compares states and does not remember that something was touched.
  EXPECT_FALSE(page_->IsModified()) << "the checks are those of the last fill";
}

// An item on the statistical forecast row is not taken off it here: the check comes back,
// with the sound.
TEST_F(BaselineForecastsPageTest, UncheckingAnItemOfTheStatisticalForecastRowIsSetBack) {
  ExtType statistical = GetExtType(*doc_, kRowStatForecast, 0);
  ASSERT_EQ(statistical.kind, kRowStatForecast);
  ASSERT_EQ(AssignBaseline(*doc_, statistical, {p1_}, false), BaselineAssignment::Assigned);
  // A copy of the table is changed and given to the page; the rows in the document stay as they
  // are.
  ExtTypeTable rows = GetAllRowTypes(*doc_);
  for (ExtType& row : rows.rows) {
    if (row.kind != kRowStatForecast) continue;
    row.ForecastEquivalent = 1; // offered at every level
    row.HierLevel = -1;
  }
  Open();
  page_->SetRowTypes(rows);
  // The index is looked up after the new table is set, since the position must come from the list
  // that offers this row.
  ASSERT_TRUE(page_->OnSelchangeSource(SourceIndex(statistical.name)));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false}));
  // Sounds are counted from here, so earlier ones do not matter: the refused uncheck adds exactly
  // one and the later check adds none.
  const int sounds = frame_->asteriskSounds;
  page_->OnCheckChangeItemList(0, false);
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false}));
  EXPECT_EQ(frame_->asteriskSounds, sounds + 1);
  page_->OnCheckChangeItemList(1, true);
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true})) << "checking another item is fine";
  EXPECT_EQ(frame_->asteriskSounds, sounds + 1);
}

TEST_F(BaselineForecastsPageTest, ASourceRowDeletedMeanwhileAssignsNothing) {
  Open();
  ASSERT_TRUE(page_->OnSelchangeSource(SourceIndex("Promo")));
  page_->OnCheckChangeItemList(0, true);
  std::vector<ExtType>& external = doc_->ProjectSettings().Rows(kRowExternal).rows;
  // Erasing Promo moves "Region plan" to row 0. The page still has the row types from Open, so the
  // old position alone would now lead to a different row.
  external.erase(external.begin());
  EXPECT_FALSE(page_->OnApply());
  EXPECT_EQ(Item(p1_).nBaselineRowKind, 0);
  // The check made for P1 is gone as well, because the item never received the source.
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false})) << "the list shows what the items hold";
}

} // namespace
} // namespace vantrel::ui
