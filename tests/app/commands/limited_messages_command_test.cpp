// The cap on non-critical messages counts per command run: routing a command starts again.
#include <gtest/gtest.h>

#include "app/commands/registry/command_registry.h"
#include "app/core/session/session.h"
#include "app/document/document/report_helpers.h"

namespace vantrel {
namespace {

// Both tests watch a Session's limited message count across CommandRegistry::Route. With a run
// attached, routing restarts the count before the handler is called; without one, the count stays
// as it was.
TEST(ReportHelpersCommandRun, RoutingACommandRestartsTheRunsLimitedMessageCount) {
  Session run(RunMode::Batch);
  for (int i = 0; i < kLimitedMessageCap + 5; ++i) run.CountLimitedMessage();
  EXPECT_EQ(run.LimitedMessageCount(), kLimitedMessageCap + 5);
  CommandRegistry registry(&run);
  int seen = -1;
  registry.Register(CommandTarget::Document, 4242, [&](const CommandMessage&) {
    // Counting inside the handler shows when the restart happens: if it came after the handler,
    // seen would be kLimitedMessageCap + 6. A seen of -1 means the handler never ran.
    run.CountLimitedMessage();
    seen = run.LimitedMessageCount();
  });
  EXPECT_TRUE(registry.Route(CommandMessage{4242}));
  EXPECT_EQ(seen, 1);
}

TEST(ReportHelpersCommandRun, ARegistryWithoutARunLeavesEveryCountAlone) {
  Session run(RunMode::Batch);
  run.CountLimitedMessage();
  CommandRegistry registry;
  registry.Register(CommandTarget::Document, 4242, [](const CommandMessage&) {});
  EXPECT_TRUE(registry.Route(CommandMessage{4242}));
  EXPECT_EQ(run.LimitedMessageCount(), 1);
}

} // namespace
} // namespace vantrel
