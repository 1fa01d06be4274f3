// The product-mapping window's logic over a real forecast project with its SQLite project
// database (North: P1 holds 10 every month, P2 the month number 1 .. 24, monthly from
// 2020-Jan to 2021-Dec) and an open graph window: P2 is the target, P1 the source.
// Absolute periods are year x 12 + month: 2020-Jan is 24241, 2021-Dec 24264.
#include "app/ui/item_dialogs/product_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "app/document/document/view_registry.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CProductMappingDlg;
using ui::ProductMappingMemory;

constexpr int kJan2020 = 24241, kDec2021 = 24264;

class ProductMappingDlgTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadAndForecastSqliteProject();
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
    doc_->AssignActiveIndex(p2_);
    doc_->ShowViewState(kViewKindGraph1).frameExists = true;
  }
  const CSeriesStyle* Proposal() const {
    const auto& styles = doc_->Views().GraphComponents()[0];
    const auto found = styles.find({kGraphSeriesUser, 0});
    return found == styles.end() ? nullptr : &found->second;
  }
  double Proposed(int period) const {
    const auto found = Proposal()->Values.find(period);
    return found == Proposal()->Values.end() ? kMissingValue : found->second;
  }
  double StoredMappings() { return Number(*doc_, "SELECT COUNT(*) FROM ZELT_Supersession"); }
  static std::vector<int> ListedItems(const CProductMappingDlg& dialog) {
    std::vector<int> items;
    for (const ui::ProductMappingRow& row : dialog.Rows()) items.push_back(row.item);
    return items;
  }

  std::unique_ptr<CScriptDoc> doc_;
  ProductMappingMemory memory_;
  int p1_ = -1, p2_ = -1;
};

TEST_F(ProductMappingDlgTest, WithoutASourceNothingIsProposedNothingCanBeCommittedAndNothingIsAsked) {
  if (IsSkipped()) return;
  CProductMappingDlg dialog(*doc_, memory_);
  EXPECT_EQ(dialog.TargetName(), "P2");
  // The level list offers every level and the two of the hierarchy, and opens on the
  // target's; the target is never listed.
  ASSERT_EQ(dialog.Levels().size(), 3u);
  EXPECT_EQ(dialog.LevelData(), 1);
  EXPECT_EQ(ListedItems(dialog), (std::vector<int>{p1_}));
  EXPECT_EQ(dialog.Range(), (MappingSpan{kJan2020, kDec2021}));
  EXPECT_EQ(dialog.PeriodCountText(), "24 Periods");
  EXPECT_FALSE(dialog.UpdateControls().commit);
  ASSERT_NE(Proposal(), nullptr);
  EXPECT_FALSE(Proposal()->Display);
  EXPECT_TRUE(dialog.QuerySaveMapping());
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(dialog.Commit());
  EXPECT_EQ(StoredMappings(), 0.0);
}

// P2's history plus the share of P1's 10: 1 + 5 and 24 + 5 at 50 %, 1 + 100 at 1000 %.
TEST_F(ProductMappingDlgTest, TheProposalFollowsTheShareAndCommitWritesTheMappingAndTheHistory) {
  if (IsSkipped()) return;
  const GraphComponentMap before = doc_->Views().GraphComponents()[0];
  CProductMappingDlg dialog(*doc_, memory_);
  dialog.SelectSources({p1_, p2_});
  EXPECT_EQ(dialog.Selected(), (std::set<int>{p1_})); // the target is no source
  EXPECT_TRUE(Proposal()->Display);
  EXPECT_DOUBLE_EQ(Proposed(kJan2020), 11.0);
  dialog.SetAllocationText("1000");
  EXPECT_DOUBLE_EQ(Proposed(kJan2020), 101.0);
  dialog.SetAllocationText("0");
  EXPECT_DOUBLE_EQ(Proposed(kJan2020), 1.0);
  dialog.SetAllocationText("50");
  EXPECT_DOUBLE_EQ(Proposed(kJan2020), 6.0);
  EXPECT_DOUBLE_EQ(Proposed(kDec2021), 29.0);
  ASSERT_TRUE(dialog.UpdateControls().commit);
  EXPECT_TRUE(dialog.Commit());
  EXPECT_EQ(StoredMappings(), 1.0);
  EXPECT_DOUBLE_EQ(doc_->GetItem(p2_)->mappedHistory.Read().at(kJan2020), 5.0);
  EXPECT_TRUE(dialog.UpdateControls().clearMapped);
  EXPECT_TRUE(dialog.UpdateControls().existing);
  // With "Increment" the proposal adds the new mapped history of 5 on top; replacing does not.
  dialog.SetIncrement(true);
  EXPECT_DOUBLE_EQ(Proposed(kJan2020), 11.0);
  dialog.SetIncrement(false);
  EXPECT_DOUBLE_EQ(Proposed(kJan2020), 6.0);
  dialog.ClearMappedHistory();
  EXPECT_FALSE(doc_->GetItem(p2_)->HasMappedHistory());
  EXPECT_TRUE(dialog.Selected().empty());
  // The window closes: the graph has its styles back.
  dialog.RestoreViews();
  EXPECT_TRUE(doc_->Views().GraphComponents()[0] == before);
  EXPECT_TRUE(Proposal() == nullptr || !Proposal()->Display);
}

TEST_F(ProductMappingDlgTest, AnAllocationThatIsNoShareIsRefusedWithItsTextAndNothingIsWritten) {
  if (IsSkipped()) return;
  CProductMappingDlg dialog(*doc_, memory_);
  dialog.SelectSources({p1_});
  for (const char* text : {"abc", "-1", "1001", "5000", "7x", ""}) {
    dialog.SetAllocationText(text);
    EXPECT_FALSE(dialog.AllocationError().empty()) << text;
    EXPECT_DOUBLE_EQ(Proposed(kJan2020), 11.0) << text; // the last share stays in the proposal
    EXPECT_FALSE(dialog.Commit()) << text;
  }
  ASSERT_EQ(prompt_->Messages().size(), 6u);
  EXPECT_NE(prompt_->Messages()[0].text.find("\"abc\""), std::string::npos);
  EXPECT_NE(prompt_->Messages()[0].text.find("0 to 1000"), std::string::npos);
  EXPECT_EQ(StoredMappings(), 0.0);
  EXPECT_FALSE(doc_->GetItem(p2_)->HasMappedHistory());
}

TEST_F(ProductMappingDlgTest, TheRangeWidensOnlyAndWithoutFullHistoryTheUpDownsKeepToTheProject) {
  if (IsSkipped()) return;
  CProductMappingDlg dialog(*doc_, memory_);
  dialog.SetFullHistory(false);
  EXPECT_TRUE(dialog.UpdateControls().range);
  dialog.SetFirst(kJan2020 - 30);
  dialog.SetLast(kDec2021 + 30);
  EXPECT_EQ(dialog.Range(), (MappingSpan{kJan2020, kDec2021}));
  dialog.SetFirst(kJan2020 + 2);
  dialog.SetLast(kJan2020 + 2); // the last stays after the first
  EXPECT_EQ(dialog.Range(), (MappingSpan{kJan2020 + 1, kJan2020 + 2}));
  EXPECT_EQ(dialog.FirstLabel(), "2020-Feb");
  EXPECT_EQ(dialog.PeriodCountText(), "2 Periods");
  // Only periods 2 and 3 of P1 are mapped: P2's 1 stays, 2 + 10 and 3 + 10.
  dialog.SelectSources({p1_});
  EXPECT_DOUBLE_EQ(Proposed(kJan2020), 1.0);
  EXPECT_DOUBLE_EQ(Proposed(kJan2020 + 2), 13.0);
  EXPECT_DOUBLE_EQ(Proposed(kJan2020 + 3), 4.0);
  // "Full history" widens the range to the source's history; an empty selection shrinks it.
  dialog.SetFullHistory(true);
  EXPECT_FALSE(dialog.UpdateControls().range);
  EXPECT_EQ(dialog.Range(), (MappingSpan{kJan2020, kDec2021}));
  dialog.SelectSources({});
  EXPECT_EQ(dialog.Range(), (MappingSpan{kDec2021, kDec2021}));
}

TEST_F(ProductMappingDlgTest, EnablingRules) {
  if (IsSkipped()) return;
  CProductMappingDlg dialog(*doc_, memory_);
  struct Case {
    const char* name;
    bool source, fullHistory, hotList;
    bool commit, range, level, targetName;
  };
  for (const Case& c : {Case{"nothing", false, true, false, false, false, true, false},
                        Case{"source", true, true, false, true, false, true, true},
                        Case{"range", true, false, false, true, true, true, true},
                        Case{"hot list", false, false, true, false, true, false, false}}) {
    dialog.SetHotListOnly(c.hotList);
    dialog.SetLevel(ui::kPmAllLevels);
    dialog.SetFullHistory(c.fullHistory);
    dialog.SelectSources(c.source ? std::set<int>{p1_} : std::set<int>{});
    const ui::ProductMappingControls controls = dialog.UpdateControls();
    EXPECT_EQ(controls.commit, c.commit) << c.name;
    EXPECT_EQ(controls.range, c.range) << c.name;
    EXPECT_EQ(controls.level, c.level) << c.name;
    EXPECT_EQ(controls.targetName, c.targetName) << c.name;
    EXPECT_TRUE(controls.sources) << c.name;
    EXPECT_FALSE(controls.topDown) << c.name; // an end item, without group mapping
  }
}

TEST_F(ProductMappingDlgTest, ClosingFromOutsideAsksWithASourceAndCancelKeepsTheWindow) {
  if (IsSkipped()) return;
  CProductMappingDlg dialog(*doc_, memory_);
  dialog.SelectSources({p1_});
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_FALSE(dialog.QuerySaveMapping());
  EXPECT_TRUE(dialog.QuerySaveMapping());
  EXPECT_EQ(StoredMappings(), 0.0);
  EXPECT_TRUE(dialog.QuerySaveMapping()); // Yes commits
  EXPECT_EQ(StoredMappings(), 1.0);
  ASSERT_GE(prompt_->Messages().size(), 3u);
  EXPECT_EQ(prompt_->Messages()[0].text, "Save changes to P2?");
}

TEST_F(ProductMappingDlgTest, TheTargetFollowsTheActiveItemAndAnAncestorIsNoSource) {
  if (IsSkipped()) return;
  CProductMappingDlg dialog(*doc_, memory_);
  dialog.SelectSources({p1_});
  doc_->AssignActiveIndex(p1_);
  dialog.FollowActiveItem();
  EXPECT_EQ(dialog.TargetName(), "P1");
  EXPECT_EQ(ListedItems(dialog), (std::vector<int>{p2_})); // the former target is listed again
  EXPECT_TRUE(dialog.Selected().empty());
  // All levels: the group North is listed, but mapping it onto its own member is refused.
  dialog.SetLevel(ui::kPmAllLevels);
  const int north = doc_->GetItem(p1_)->nParent;
  ASSERT_GE(north, 0);
  dialog.SelectSources({north});
  ASSERT_EQ(dialog.Selected(), (std::set<int>{north}));
  EXPECT_FALSE(dialog.Commit());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_NE(prompt_->Messages()[0].text.find("own branch"), std::string::npos);
  EXPECT_EQ(StoredMappings(), 0.0);
}

// The item report shows the mapped history in a column, the numeric output here does not:
// only the item report is refilled, and only once the mapped history changed.
TEST_F(ProductMappingDlgTest, ACommitAndAClearRefillTheReportsThatShowTheMappedHistory) {
  if (IsSkipped()) return;
  for (const int kind : {kViewKindItemReport, kViewKindNumericOutput}) {
    CViewSlot& slot = doc_->ShowViewState(kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
  }
  doc_->Options().ItemReportSettings.ColsModelMappedHist = 3;
  doc_->Options().NumericOutputSettings.ColsModelMappedHist = -1;
  const auto refills = [this] {
    int itemReport = 0;
    for (const auto& [kind, hint] : frame_->viewUpdates) {
      EXPECT_FALSE(kind == kViewKindNumericOutput && hint == 8);
      if (kind == kViewKindItemReport && hint == 10) ++itemReport;
    }
    return itemReport;
  };
  CProductMappingDlg dialog(*doc_, memory_);
  dialog.SelectSources({p1_});
  dialog.SetAllocationText("50");
  EXPECT_EQ(refills(), 0);
  ASSERT_TRUE(dialog.Commit());
  EXPECT_EQ(refills(), 1);
  dialog.ClearMappedHistory();
  EXPECT_EQ(refills(), 2);
}

// After a refill the list keeps its place: at the row of the item that was on top, or at the
// next item's when that one is no longer listed (the new target).
TEST_F(ProductMappingDlgTest, ARefilledListScrollsToTheItemThatWasOnTopOrTheNextOne) {
  if (IsSkipped()) return;
  CProductMappingDlg dialog(*doc_, memory_);
  dialog.SetLevel(ui::kPmAllLevels);
  doc_->AssignActiveIndex(p1_);
  dialog.FollowActiveItem();
  const std::vector<int> listed = ListedItems(dialog);
  ASSERT_EQ(std::count(listed.begin(), listed.end(), p1_), 0);
  const int row = dialog.RowFromItem(p1_);
  ASSERT_GE(row, 0);
  EXPECT_GT(listed[static_cast<std::size_t>(row)], p1_);
  EXPECT_EQ(dialog.RowFromItem(listed.front()), 0);
  EXPECT_EQ(dialog.RowFromItem(listed.back() + 1), -1);
}

} // namespace
} // namespace vantrel::testing
