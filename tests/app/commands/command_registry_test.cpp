// The command registry: routing order over the targets, the update rules, and commands that
// nobody handles.
#include "app/commands/registry/command_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// Exercises one registry through its public calls and compares what it reports (HandlerOf, Update)
// with what really runs (Route). Handlers registered through the fixture append a name to a shared
// list, so a test can check both which handler ran and how many did. Tests that loop over cases
// replace the registry and empty the list at the start of each pass, because both outlive a single
// pass.
constexpr int kCommand = 2531;

// Each target handles the command by recording its own name.
class CommandRegistryTest : public ::testing::Test {
 protected:
  void Handle(CommandTarget target, const std::string& name) {
    // The lambda captures name by value: callers pass string literals, so the parameter refers to
    // a temporary that is gone by the time Route runs the handler.
    registry_.Register(target, kCommand, [this, name](const CommandMessage&) { ran_.push_back(name); });
  }

  CommandRegistry registry_;
  std::vector<std::string> ran_;
};

TEST_F(CommandRegistryTest, TheFirstTargetInRoutingOrderHandlesTheCommand) {
  const struct {
    const char* name;
    std::vector<CommandTarget> handlers;
    CommandTarget expected;
  } cases[] = {
      {"all four",
       {CommandTarget::Application, CommandTarget::Frame, CommandTarget::Document, CommandTarget::ActiveView},
       CommandTarget::ActiveView},
      {"no view",
       {CommandTarget::Application, CommandTarget::Frame, CommandTarget::Document},
       CommandTarget::Document},
      {"frame before application", {CommandTarget::Application, CommandTarget::Frame}, CommandTarget::Frame},
      {"application alone", {CommandTarget::Application}, CommandTarget::Application},
  };
  // Indexed by the numeric value of CommandTarget, so the order must match the enumerators:
  // ActiveView is 0 and Application is 3. Reordering the enum means reordering this list.
  const char* names[] = {"view", "document", "frame", "application"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh registry the view handler from "all four" would still win in "no view",
    // where Document is expected.
    registry_ = {};
    ran_.clear();
    for (const CommandTarget target : c.handlers) Handle(target, names[static_cast<int>(target)]);
    EXPECT_EQ(registry_.HandlerOf(kCommand), c.expected);
    EXPECT_TRUE(registry_.Route({kCommand}));
    // Comparing the whole list also catches a second target running after the first: with all four
    // registered it must be exactly {"view"}.
    EXPECT_EQ(ran_, std::vector<std::string>{names[static_cast<int>(c.expected)]}) << "one handler only";
  }
}

TEST_F(CommandRegistryTest, ACommandNobodyHandlesIsDisabledAndRoutesNowhere) {
  EXPECT_FALSE(registry_.HandlerOf(kCommand));
  EXPECT_EQ(registry_.Update(kCommand), CommandUpdate{});
  EXPECT_FALSE(registry_.Route({kCommand}));

  Handle(CommandTarget::ActiveView, "view");
  // Clearing must bring back the same result as never having registered, for routing and for the
  // update state alike.
  registry_.Clear(CommandTarget::ActiveView); // the view closed
  EXPECT_FALSE(registry_.Route({kCommand}));
  EXPECT_FALSE(registry_.Update(kCommand).enabled);
  EXPECT_TRUE(ran_.empty());
}

TEST_F(CommandRegistryTest, TheHandlingTargetsRuleDecidesHowTheCommandShows) {
  Handle(CommandTarget::Document, "document");
  EXPECT_EQ(registry_.Update(kCommand), EnabledIf(true)) << "no rule: enabled";

  const CommandUpdate chosen{
      .enabled = true, .checked = true, .radio = true, .text = "Monthly", .reason = ""};
  // The frame has a rule and the document has none. The document must still decide once the view
  // is gone, so a rule further down the order is no fallback for a handler without one.
  registry_.Register(
      CommandTarget::Frame, kCommand, [](const CommandMessage&) {}, [] { return CommandUpdate{}; });
  registry_.Register(
      CommandTarget::ActiveView, kCommand, [](const CommandMessage&) {}, [chosen] { return chosen; });
  EXPECT_EQ(registry_.Update(kCommand), chosen) << "the view answers before the document";
  registry_.Clear(CommandTarget::ActiveView);
  EXPECT_EQ(registry_.Update(kCommand), EnabledIf(true)) << "the document again";
}

// A withheld command is disabled for its reason whoever handles it and runs nothing, also
// when its handler is registered after it was withheld; its handler stays listed.
TEST_F(CommandRegistryTest, AWithheldCommandIsDisabledForItsReasonAndRunsNothing) {
  for (const bool handlerFirst : {true, false}) {
    SCOPED_TRACE(handlerFirst ? "handler first" : "withheld first");
    registry_ = {};
    ran_.clear();
    if (handlerFirst) Handle(CommandTarget::Document, "document");
    registry_.Withhold(kCommand, "No window shows it.");
    if (!handlerFirst) Handle(CommandTarget::Document, "document");
    EXPECT_EQ(registry_.Update(kCommand), DisabledBecause("No window shows it."));
    // HandlerOf gives nothing while HandledIds below still lists the command, so the two calls
    // answer different questions for a withheld command.
    EXPECT_FALSE(registry_.HandlerOf(kCommand));
    EXPECT_FALSE(registry_.Route({kCommand}));
    EXPECT_TRUE(ran_.empty());
    EXPECT_EQ(registry_.HandledIds(CommandTarget::Document), std::vector<int>{kCommand});
  }
  // Another command is not touched.
  registry_.Register(CommandTarget::Frame, kCommand + 1,
                     [this](const CommandMessage&) { ran_.push_back("frame"); });
  // kCommand is still withheld here from the last pass, and ran_ is empty, so the list must hold
  // "frame" alone.
  EXPECT_TRUE(registry_.Route({kCommand + 1}));
  EXPECT_EQ(ran_, std::vector<std::string>{"frame"});
}

TEST_F(CommandRegistryTest, AHandlerMayChangeTheRegistryWhileItRuns) {
  // A command that closes its own view: the registry forgets the handler that is running.
  registry_.Register(CommandTarget::ActiveView, kCommand, [this](const CommandMessage& message) {
    // The clear comes first on purpose: the next line still uses the captured this and the
    // message, so Route must keep the running handler alive until it returns.
    registry_.Clear(CommandTarget::ActiveView);
    ran_.push_back("closed " + std::to_string(message.wParam));
  });
  Handle(CommandTarget::Document, "document");
  EXPECT_TRUE(registry_.Route({kCommand, 7}));
  // With the view's handler gone, the same command now falls through to the document, giving
  // "closed 7" and then "document".
  EXPECT_TRUE(registry_.Route({kCommand}));
  EXPECT_EQ(ran_, (std::vector<std::string>{"closed 7", "document"}));
}

} // namespace
} // namespace vantrel
