// The custom modifier discontinuing the active item on a real document and its project
// database (North > P1 and P2, forecast into 2022): the overrides the discontinuation ends go
// after one question, a cancelled question applies nothing, and a date after an ancestor's
// discontinuation is refused with the item's modifiers as they were.
#include <gtest/gtest.h>

#include <string>

#include "app/core/items/item.h"
#include "app/ui/modeldialogs/custom_modifier.h"
#include "tests/app/document/editing/override_rows_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CustomModifier;
using ui::CustomModifierCheck;

class CustomModifierDiscontinueTest : public OverrideRowsTest {
 protected:
  void SetUp() override {
    OverrideRowsTest::SetUp();
    if (IsSkipped()) return;
    doc_->Options().OverrideMode83 = 0;
    doc_->AssignActiveIndex(p1_);
  }
  int P1Rows() {
    return Rows(data::zelt::kIPOverrides, "ItemId = " + std::to_string(doc_->GetItem(p1_)->nDbItemId));
  }
  const optionsex& P1Options() const { return doc_->GetItem(p1_)->line.options; }
  CustomModifierCheck Apply(const std::string& text) {
    CustomModifier modifier(*doc_, {});
    modifier.Text() = text;
    return modifier.ApplyModel();
  }
};

TEST_P(CustomModifierDiscontinueTest, TheOverridesTheDiscontinuationEndsGoAfterOneQuestion) {
  InProcessRow(p1_, kJanuary2022, 1);
  InProcessRow(p1_, kJanuary2022 + 2, 1);
  const std::size_t asked = prompt_->Messages().size();
  const CustomModifierCheck cancelled = Apply("\\DISCONT");
  EXPECT_FALSE(cancelled.accepted);
  EXPECT_EQ(cancelled.message, "") << "the question was the answer";
  EXPECT_EQ(prompt_->Messages().size(), asked + 1);
  EXPECT_NE(LastQuestion().find("2 overrides will be deleted"), std::string::npos) << LastQuestion();
  EXPECT_EQ(P1Options().bDiscont, 0);
  EXPECT_EQ(P1Rows(), 2);

  // After the first forecast period only the later override ends.
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  const CustomModifierCheck after = Apply("\\DISCONTAFT(2022,1)");
  EXPECT_TRUE(after.accepted) << after.message;
  EXPECT_EQ(P1Options().nDiscontAfter, kJanuary2022);
  EXPECT_EQ(P1Rows(), 1);

  // A text that keeps the discontinuation asks nothing.
  const std::size_t again = prompt_->Messages().size();
  EXPECT_TRUE(Apply("\\DISCONTAFT(2022,1)").accepted);
  EXPECT_EQ(prompt_->Messages().size(), again);
  EXPECT_EQ(P1Rows(), 1);
}

TEST_P(CustomModifierDiscontinueTest, ADateAfterTheAncestorsDiscontinuationIsRefused) {
  RunAsBatch(); // the conflict goes to the message list, not a box
  doc_->GetItem(north_)->line.options.nDiscontAfter = kJanuary2022;
  InProcessRow(p1_, kJanuary2022 + 2, 1);
  const CustomModifierCheck refused = Apply("\\DISCONTAFT(2022,3)");
  EXPECT_FALSE(refused.accepted);
  EXPECT_NE(refused.message.find("are not valid"), std::string::npos) << refused.message;
  EXPECT_TRUE(HasMessage(*doc_, "conflicts with one or more of its ancestors"));
  EXPECT_EQ(P1Options().nDiscontAfter, kNoPeriod);
  EXPECT_EQ(P1Rows(), 1) << "no override removed";
}

INSTANTIATE_TEST_SUITE_P(Sqlite, CustomModifierDiscontinueTest, ::testing::Values(Engine::Sqlite));

} // namespace
} // namespace vantrel::testing
