// The item menu's small commands through the registries the program uses, over the real
// document and SQLite project: reforecasting keeps the item's modifiers (also in a child
// project), the add-comment window opens or is refused by name, the search box shortcut,
// and the edge snapping and child-baseline test they share with the view arrangement and
// the forecast.
#include "app/commands/items/item_commands.h"

#include <gtest/gtest.h>

#include "app/commands/batch/batch_chain.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/document_item_context.h"
#include "app/document/document/view_placements.h"
#include "app/document/editing/item_modifiers.h"
#include "tests/app/ui/comments/comments_fixture.h"

namespace vantrel::testing {
namespace {

class ItemCommandsTest : public SqliteProjectTest {
 protected:
  // The forecast project with P1 active and its modifiers set to the text.
  std::unique_ptr<CScriptDoc> ForecastWithModifiers(const std::string& modifiers) {
    auto doc = ReadAndForecastSqliteProject();
    p1_ = ItemNamed(*doc, "P1");
    doc->AssignActiveIndex(p1_);
    if (!modifiers.empty()) {
      EXPECT_EQ(SetItemModifier(*doc, modifiers, {p1_}, true), 1);
    }
    doc->GetItem(p1_)->bForecastPending = false;
    return doc;
  }
  static std::string ModifiersOf(CScriptDoc& doc, int index) {
    return doc.GetItem(index)->line.GetModifierText(false, false);
  }
  int p1_ = -1;
};

TEST_F(ItemCommandsTest, ReforecastMarksTheItemAndKeepsItsModifiers) {
  struct Case {
    const char* name;
    int collaborationType;
    std::string modifiers;
  };
  for (const Case& c : {Case{"ordinary", 0, " \\TIMEFENCE=2"}, Case{"child", 1, " \\TIMEFENCE=2"},
                        Case{"child, discontinued", 1, " \\DISCONT"}, Case{"no modifiers", 0, ""}}) {
    SCOPED_TRACE(c.name);
    auto doc = ForecastWithModifiers(c.modifiers);
    const std::string before = ModifiersOf(*doc, p1_);
    EXPECT_EQ(before.empty(), c.modifiers.empty()) << before;
    doc->ProjectSettings().ProjCollabType = c.collaborationType;
    Session session(RunMode::Interactive, prompt_);
    CommandRegistry registry;
    RegisterItemCommands(registry, *doc, session);
    ASSERT_TRUE(registry.Update(ID_REFORECAST_ITEM).enabled);
    ASSERT_TRUE(registry.Route({ID_REFORECAST_ITEM, 0, 0}));
    EXPECT_EQ(ModifiersOf(*doc, p1_), before);
    EXPECT_TRUE(doc->GetItem(p1_)->bForecastPending);
    EXPECT_FALSE(session.Failed());
  }
}

TEST_F(ItemCommandsTest, ReforecastAndAddCommentNeedAnItemTheyCanWorkOn) {
  auto doc = ForecastWithModifiers("");
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterItemCommands(registry, *doc, session);
  doc->AssignActiveIndex(doc->GetMainItemCount()); // a helper series or beyond
  EXPECT_FALSE(registry.Update(ID_REFORECAST_ITEM).enabled);
  EXPECT_FALSE(registry.Update(ID_ADD_COMMENT).enabled);
  registry.Route({ID_REFORECAST_ITEM, 0, 0});
  EXPECT_TRUE(session.Failed()) << "a command that could not be performed fails visibly";
}

TEST_F(ItemCommandsTest, AddCommentOpensTheWindowOnceAndClosingAsksAboutUnpostedText) {
  auto doc = ForecastWithModifiers("");
  RecordingCommentView view;
  frame_->makeCommentWindow = [&](int index) {
    auto window = std::make_shared<CAddCommentDlg>(*doc, index);
    window->Attach(view);
    window->OnInitDialog();
    return window;
  };
  Session session(RunMode::Interactive, prompt_);
  CommandRegistry registry;
  RegisterItemCommands(registry, *doc, session);
  ASSERT_TRUE(registry.Update(ID_ADD_COMMENT).enabled);
  registry.Route({ID_ADD_COMMENT, 0, 0});
  registry.Route({ID_ADD_COMMENT, 0, 0});
  ASSERT_EQ(frame_->commentWindowOpenings.size(), 1U) << "one window per document";
  EXPECT_EQ(frame_->commentWindowOpenings[0], std::make_pair(p1_, true));
  ASSERT_TRUE(doc->Views().IsCommentWindowShown());
  EXPECT_TRUE(doc->Database().Exports().IsPending(PendingExport::ItemComments));

  auto* window = static_cast<CAddCommentDlg*>(doc->Views().GetCommentWindow());
  window->OnCommentChange("typed, not posted");
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  CloseCommentDialog(*doc, true);
  EXPECT_FALSE(doc->Views().IsCommentWindowShown());
  EXPECT_TRUE(view.destroyed);
  ASSERT_EQ(doc->GetItem(p1_)->comments.size(), 1U);
  EXPECT_EQ(doc->GetItem(p1_)->comments[0].strText, "typed, not posted");

  // Without asking, the next window's unposted text goes; it opens where the last one was.
  view.destroyed = false;
  registry.Route({ID_ADD_COMMENT, 0, 0});
  EXPECT_EQ(frame_->commentWindowOpenings.back(), std::make_pair(p1_, false));
  static_cast<CAddCommentDlg*>(doc->Views().GetCommentWindow())->OnCommentChange("dropped");
  CloseCommentDialog(*doc, false);
  EXPECT_EQ(doc->GetItem(p1_)->comments.size(), 1U);
  EXPECT_FALSE(session.Failed());
}

TEST_F(ItemCommandsTest, ABatchRunRefusesTheWindowAndTheSearchBoxByName) {
  auto doc = ForecastWithModifiers("");
  Session session(RunMode::Batch, prompt_);
  BatchChain chain(session);
  chain.Bind(*doc);
  chain.Send({ID_ADD_COMMENT, 0, 0});
  EXPECT_TRUE(session.Failed());
  EXPECT_TRUE(HasMessage(*doc, "add-comment window"));
  session.ClearFailure();
  chain.Send({ID_FOCUS_SEARCH_BOX, 0, 0});
  EXPECT_TRUE(session.Failed());
  EXPECT_TRUE(HasMessage(*doc, "search box"));
  session.ClearFailure();
  chain.Send({ID_REFORECAST_ITEM, 0, 0});
  EXPECT_FALSE(session.Failed());
}

TEST_F(ItemCommandsTest, TheSearchBoxShortcutGoesToTheMainWindow) {
  auto doc = ForecastWithModifiers("");
  frame_->hasSearchBox = true;
  EXPECT_TRUE(OnFocusSearchBox(*doc));
  EXPECT_EQ(frame_->searchFocusRequests, 1);
}

TEST(ItemCommandsSnapToSteps, PositionsSnapToTheNearestStepWithinTheBounds) {
  struct Case {
    int low, high, position, steps, snapped;
  };
  const std::vector<Case> cases = {
      {0, 1200, 100, 28, 85},                     // 2.33 steps -> 2 -> 2 x 42.86 = 85.7, cut to 85
      {10, 110, 62, 4, 60},                       // 2.08 steps -> 2 -> 10 + 50
      {0, 8, 3, 4, 4},                            // 1.5 steps rounds up -> 2 -> 4
      {0, 100, 30, -4, 25},                       // a negative count cuts the same grid
      {0, 100, -20, 4, 0},                        // below the range: the low bound
      {0, 100, 130, 4, 100},                      // above: the high bound
      {100, 0, 30, 4, 25},                        // bounds given the other way round
      {50, 50, 70, 4, 50},                        // no range: the bound
      {0, 100, 30, 0, 0},                         // no steps: the nearer bound
      {0, 100, 70, 0, 100},   {0, 100, 50, 0, 0}, // halfway: the low bound
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapToSteps(c.low, c.high, c.position, c.steps), c.snapped)
        << c.low << ".." << c.high << " at " << c.position << " in " << c.steps;
  }
}

TEST_F(ItemCommandsTest, EndDescendantsUseTheChildBaselineOnlyInAParentWithSuchRows) {
  auto doc = ForecastWithModifiers("");
  const int north = ItemNamed(*doc, "NORTH");
  const ItemDocumentContext& context = *doc->GetItem(north)->pDoc;
  EXPECT_FALSE(context.AllEndDescendantsUseChildBaseline(-1));
  EXPECT_FALSE(context.AllEndDescendantsUseChildBaseline(north)) << "not a collaboration parent";
  doc->Collaboration().ChildSets().emplace_back();
  EXPECT_FALSE(context.AllEndDescendantsUseChildBaseline(north)) << "no end item takes the child baseline";
  EXPECT_FALSE(context.AllEndDescendantsUseChildBaseline(p1_)) << "an end item has no end descendants";
}

} // namespace
} // namespace vantrel::testing
