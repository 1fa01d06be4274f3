// The cap on the warnings of one pass: the first ones are added, the rest counted, and each
// closing message counts only those left out since the one before.
#include "app/core/session/message_cap.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(MessageCap, TheListedOnesPassAndTheRestAreCountedOnce) {
  MessageCap cap(3);
  EXPECT_EQ(cap.TakeLeftOutMessage(), std::nullopt) << "nothing counted yet";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(cap.Take()) << i;
  EXPECT_EQ(cap.TakeLeftOutMessage(), std::nullopt) << "none left out";
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(cap.Take()) << i;
  EXPECT_EQ(cap.TakeLeftOutMessage(), "5 further messages like these were left out.");
  EXPECT_EQ(cap.TakeLeftOutMessage(), std::nullopt) << "already told";
  EXPECT_FALSE(cap.Take());
  EXPECT_EQ(cap.TakeLeftOutMessage(), "1 further message like these was left out.");

  cap.Restart();
  EXPECT_TRUE(cap.Take()) << "a new pass lists again";
  EXPECT_EQ(cap.Count(), 2u);
  EXPECT_EQ(cap.TakeLeftOutMessage(), std::nullopt);
}

} // namespace
} // namespace vantrel
