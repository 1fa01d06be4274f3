// The cap on non-critical messages counts per command run: routing a command starts again.
#include <gtest/gtest.h>

#include "app/commands/registry/command_registry.h"
#include "app/document/document/report_helpers.h"

namespace vantrel::testing {
namespace {

TEST(ReportHelpersCommandRun, RoutingACommandResetsTheLimitedMessageCount) {
  for (int i = 0; i < kLimitedMessageCap + 5; ++i) AddLimitedMessage(nullptr, 33812, "x", "", -1);
  EXPECT_EQ(LimitedMessageCount(), kLimitedMessageCap + 5);
  CommandRegistry registry;
  int seen = -1;
  registry.Register(CommandTarget::Document, 4242, [&](const CommandMessage&) {
    AddLimitedMessage(nullptr, 33812, "x", "", -1);
    seen = LimitedMessageCount();
  });
  EXPECT_TRUE(registry.Route(CommandMessage{4242}));
  EXPECT_EQ(seen, 1);
}

} // namespace
} // namespace vantrel::testing
