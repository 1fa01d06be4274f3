#include "app/core/utilities/keyword_constants.h"

#include <gtest/gtest.h>

#include "app/core/utilities/process_values.h"

namespace vantrel::app {
namespace {

TEST(KeywordConstantsTest, SetsAndTexts) {
  EXPECT_EQ(kNA, "NA");
  EXPECT_EQ(kERR, "ERR");
  EXPECT_EQ(kNULL, "NULL");
  EXPECT_TRUE(kEmptyText.empty());
  EXPECT_EQ(TablesWithOtherKeyForm(), (std::set<int>{22, 116, 128}));
  EXPECT_TRUE(TouchesLimitOrLeadTimeModifier({"EXPERT", "LEADTIME"}));
  EXPECT_FALSE(TouchesLimitOrLeadTimeModifier({"EXPERT", "lower"}));
  EXPECT_FALSE(TouchesLimitOrLeadTimeModifier({}));
}

TEST(KeywordConstantsTest, ProcessValues) {
  EXPECT_LE(GetNextUpdatePoll(), GetTickCountMs() + 1000);
  SetNextUpdatePoll(42);
  EXPECT_EQ(GetNextUpdatePoll(), 42u);

  SetCurrentNullToken("#N/A");
  EXPECT_EQ(GetCurrentNullToken(), "#N/A");
  SetCurrentNullToken("");

  SetFirstBatchMessage({123, "first"});
  EXPECT_EQ(GetFirstBatchMessage().stringId, 123);
  ClearFirstBatchMessage();
  EXPECT_EQ(GetFirstBatchMessage().stringId, -1);
  EXPECT_EQ(GetFirstBatchMessage().text, "");
}

} // namespace
} // namespace vantrel::app
