// The forecast report printed for many items: which items print, the question before more
// than one, each item active while its job prints, the stop after a failed or cancelled job,
// the active item back at the end, and the hot-list print's rule.
#include "app/ui/grid/print_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/document_item_context.h"
#include "app/document/document/view_state/view_slot.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

constexpr int kLineOther = 2; // a kind that is never forecast

class PrintItemsTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    context_ = std::make_unique<DocumentItemContext>(*doc_, false);
    // A group in use, an end item not in use, an item of another kind, two end items in use.
    Add(kLineGroup, true);
    Add(kLineItem, false);
    Add(kLineOther, false);
    Add(kLineItem, true);
    Add(kLineItem, true);
    doc_->AssignActiveIndex(3);
  }
  void Add(int kind, bool used) {
    auto& item = objects_.emplace_back(std::make_unique<CItem>(context_.get()));
    item->bDefined = used;
    item->line.nKind = kind;
    items_->objects[items_->count++] = item.get();
  }
  // Prints through the document; the active item of each job.
  bool Print(const std::vector<int>& items, int failAt = -1) {
    printed_.clear();
    return PrintItems(*doc_, items, [&] {
      printed_.push_back(doc_->GetActiveIndex());
      return static_cast<int>(printed_.size()) != failAt;
    });
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::unique_ptr<DocumentItemContext> context_;
  std::vector<std::unique_ptr<CItem>> objects_;
  std::vector<int> printed_;
};

TEST_F(PrintItemsTest, EveryItemInUseAndEveryItemNeverForecastPrints) {
  EXPECT_EQ(CollectItemsToPrint(*doc_), (std::vector<int>{0, 2, 3, 4}));
}

// More than one item is asked first, Cancel being the default: declined, nothing prints.
TEST_F(PrintItemsTest, ManyItemsAreConfirmedFirst) {
  EXPECT_FALSE(Print({0, 2, 4}));
  EXPECT_TRUE(printed_.empty());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "Print the forecast report for 3 items?");
  EXPECT_EQ(prompt_->Messages()[0].defaultAnswer, platform::PromptAnswer::Cancel);
  EXPECT_EQ(doc_->GetActiveIndex(), 3);
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_TRUE(Print({0, 2, 4}));
  EXPECT_EQ(printed_, (std::vector<int>{0, 2, 4})) << "each item active while its job prints";
  EXPECT_EQ(doc_->GetActiveIndex(), 3) << "the item that was active comes back";
}

// One item prints without the question; a job that fails or is cancelled stops the run.
TEST_F(PrintItemsTest, OneItemPrintsAtOnceAndAStoppedJobEndsTheRun) {
  EXPECT_TRUE(Print({4}));
  EXPECT_EQ(printed_, (std::vector<int>{4}));
  EXPECT_TRUE(prompt_->Messages().empty());
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_FALSE(Print({0, 2, 4}, 2));
  EXPECT_EQ(printed_, (std::vector<int>{0, 2}));
  EXPECT_EQ(doc_->GetActiveIndex(), 3);
  EXPECT_TRUE(Print({}));
  EXPECT_TRUE(printed_.empty());
}

// 2239 needs items in the hot list and the forecast report as the active window, and says
// which is missing.
TEST_F(PrintItemsTest, TheHotListPrintNeedsItsItemsAndTheForecastReport) {
  const CommandUpdate empty = PrintHotListRule(*doc_, kViewKindForecastReport);
  EXPECT_FALSE(empty.enabled);
  EXPECT_EQ(empty.reason, platform::GetResourceString(platform::kIdsPrintHotListEmpty));
  doc_->SetHotList({3, 4});
  const CommandUpdate elsewhere = PrintHotListRule(*doc_, 8);
  EXPECT_FALSE(elsewhere.enabled);
  EXPECT_EQ(elsewhere.reason, platform::GetResourceString(platform::kIdsPrintHotListNeedsForecastReport));
  EXPECT_TRUE(PrintHotListRule(*doc_, kViewKindForecastReport).enabled);
}

} // namespace
} // namespace vantrel::ui
