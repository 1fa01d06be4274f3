// The view records' rules for their windows: the kind and command tables, titles with custom
// captions, the many-items test, and making, showing and hiding frames through a recording
// of the window side.
#include "app/document/views/view_slot_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// The window side as a log; frames are numbered from 1, or none made when refused.
class RecordingViewFrames : public ViewFrames {
 public:
  // The call is logged even when refused. Real ids start at 1, so 0 can only mean that no frame
  // was made. The template is logged as its number: a slot of kind 4, a grid, gives "create 4 from
  // 1".
  int CreateFrame(int kind, ViewTemplate from) override {
    calls.push_back("create " + std::to_string(kind) + " from " + std::to_string(static_cast<int>(from)));
    return refuse ? 0 : ++made;
  }
  void ShowFrame(int frameId) override { calls.push_back("show " + std::to_string(frameId)); }
  void HideFrame(int frameId) override { calls.push_back("hide " + std::to_string(frameId)); }

  bool refuse = false;
  // Both the number of frames made and the id of the latest one; a refused call leaves it
  // unchanged.
  int made = 0;
  std::vector<std::string> calls;
};

TEST(ViewCommandTables, EachKindHasItsCommandAndOnlyTheViewCommandsGiveAKindBack) {
  struct Row {
    int kind;
    int command;
    // It is -1 for kinds 23 to 27, which have a command that does not lead back to them: kind 23
    // gives 3260, but 3260 gives -1.
    int kindOfCommand; // what the command gives back
  };
  const std::vector<Row> rows = {
      {0, 2611, 0},   {1, 2906, 1},   {2, 2613, 2},   {3, 2608, 3},   {4, 2609, 4},   {5, 2607, 5},
      {6, 2614, 6},   {7, 2890, 7},   {8, 2606, 8},   {9, 2604, 9},   {10, 2610, 10}, {11, 2751, 11},
      {13, 2907, 13}, {14, 2908, 14}, {15, 2909, 15}, {16, 2910, 16}, {17, 2891, 17}, {18, 2892, 18},
      {19, 2894, 19}, {20, 2895, 20}, {21, 2862, 21}, {22, 2893, 22}, {23, 3260, -1}, {24, 3265, -1},
      {25, 3270, -1}, {26, 3360, -1}, {27, 3527, -1}, {28, 3585, 28}, {29, 3446, 29}, {30, 3447, 30},
      {31, 3458, 31},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(GetViewCommandId(row.kind), row.command) << row.kind;
    EXPECT_EQ(GetViewKindOfCommand(row.command), row.kindOfCommand) << row.command;
  }
  // Kind 12 is a gap inside the range, 32 and -1 lie outside it; all three answer 0, meaning no
  // command.
  EXPECT_EQ(GetViewCommandId(12), 0);
  EXPECT_EQ(GetViewCommandId(32), 0);
  EXPECT_EQ(GetViewCommandId(-1), 0);
  // Second commands of a kind.
  EXPECT_EQ(GetViewKindOfCommand(3028), 1);
  // The way back differs: kind 4 itself gives 2609, so a command turned into a kind and back need
  // not be the same command.
  EXPECT_EQ(GetViewKindOfCommand(3445), 4);
  // The exceptions' show commands are not view commands.
  EXPECT_EQ(GetViewKindOfCommand(3280), -1);
  // 2612 lies between the view commands 2611 and 2613, so the lookup must go by single commands
  // and not by a range.
  EXPECT_EQ(GetViewKindOfCommand(2612), -1);
}

TEST(ViewTemplates, EachKindOpensInItsKindOfWindow) {
  for (int kind : {1, 2, 11, 13, 16}) EXPECT_EQ(ViewTemplateOf(kind), ViewTemplate::Graph) << kind;
  EXPECT_EQ(ViewTemplateOf(3), ViewTemplate::Override);
  // Kind 4 belongs here although its title and options concern overrides; of the kinds checked
  // only 3 opens in the override window.
  for (int kind : {0, 4, 7, 21, 31}) EXPECT_EQ(ViewTemplateOf(kind), ViewTemplate::Grid) << kind;
  // None is the answer that keeps CreateViewSlotFrame from asking for a frame, as the test with
  // kind 12 below shows.
  for (int kind : {12, -1, 32}) EXPECT_EQ(ViewTemplateOf(kind), ViewTemplate::None) << kind;
}

class ViewSlotRulesTest : public InputDataTest {};

TEST_F(ViewSlotRulesTest, TitlesFollowTheKindTheWordingAndTheCustomCaption) {
  auto doc = MakeProject();
  EXPECT_EQ(GetViewTitle(*doc, 0), "Forecast Report");
  EXPECT_EQ(GetViewTitle(*doc, 1), "Graph");
  EXPECT_EQ(GetViewTitle(*doc, 14), "Graph 3");
  EXPECT_EQ(GetViewTitle(*doc, 12), "");
  EXPECT_EQ(GetViewTitle(*doc, 40), "");
  EXPECT_EQ(GetViewTitle(*doc, 3), "Forecast Adjustments");
  // The wording is looked up at each call, so changing the option renames the view at once, with
  // no record touched.
  doc->Options().OverrideMode = 1;
  EXPECT_EQ(GetViewTitle(*doc, 3), "Forecast Changes");
  // Graph 1 of a project with data names its open event window.
  ASSERT_TRUE(doc->IsDataRead());
  frame_->eventWindows.insert(1);
  EXPECT_EQ(GetViewTitle(*doc, 1), "Graph - Events");
  // Else the forecasts the compare bar compares, while it is shown; the event window comes first.
  UseDataSourcesUi(*doc, std::make_shared<CompareBarShown>());
  EXPECT_EQ(GetViewTitle(*doc, 1), "Graph - Events");
  frame_->eventWindows.erase(1);
  EXPECT_EQ(GetViewTitle(*doc, 1), "Graph - Compare Forecasts");
  EXPECT_EQ(GetViewTitle(*doc, 13), "Graph 2") << "only graph 1 names the comparison";
  UseDataSourcesUi(*doc, std::make_shared<HeadlessDataSourcesUi>());
  EXPECT_EQ(GetViewTitle(*doc, 1), "Graph");

  // A slot outside the project's views is enough, since the title functions work on the slot they
  // are given; the document supplies the wording.
  CViewSlot slot;
  slot.kind = 0;
  EXPECT_EQ(GetViewSlotTitle(*doc, slot, platform::kIdsTitleSuffixEvents), "Forecast Report")
      << "a suffix goes only with a custom title";
  // A title equal to the kind's own is stored as empty, and an empty title is what makes
  // GetViewSlotTitle fall back on the kind's title, as in the call above.
  SetViewSlotCustomTitle(*doc, slot, "Forecast Report");
  EXPECT_EQ(slot.title, "") << "the kind's own title is no custom title";
  SetViewSlotCustomTitle(*doc, slot, "North plan");
  EXPECT_EQ(GetViewSlotTitle(*doc, slot), "North plan");
  EXPECT_EQ(GetViewSlotTitle(*doc, slot, platform::kIdsTitleSuffixEvents), "North plan - Events");
}

TEST_F(ViewSlotRulesTest, ListsAndExceptionViewsHoldManyItemsAndTheOverrideReportUnlessSummarised) {
  auto doc = MakeProject();
  // Each call uses a fresh slot with only its kind set, so the answer can depend on nothing but
  // the kind and the document's options.
  const auto many = [&](int kind) {
    CViewSlot slot;
    slot.kind = kind;
    return IsMultiItemView(*doc, slot);
  };
  for (int kind : {5, 7, 8, 9, 10, 17, 18, 19, 20, 22, 23, 28, 29, 30, 31}) EXPECT_TRUE(many(kind)) << kind;
  for (int kind : {0, 1, 2, 3, 6, 11, 21, 24, 25, 26, 27}) EXPECT_FALSE(many(kind)) << kind;
  // A reference into the document's options, so each change below is seen by the next many(4).
  OverrideReportFilterOptions& report = doc->Options().OverrideReportFilter;
  report.OvrRepoLayout = 0;
  report.OvrInclHeaderRows = 1;
  EXPECT_TRUE(many(4));
  report.OvrRepoLayout = 1;
  EXPECT_FALSE(many(4)) << "the summary layout with its header rows";
  report.OvrInclHeaderRows = 0;
  // Only the pair counts: layout 1 with header rows 1 holds a single item, while layout 0 with 1
  // and layout 1 with 0 both hold many.
  EXPECT_TRUE(many(4));
}

TEST_F(ViewSlotRulesTest, ShowMakesTheFrameOnceAndHideKeepsItForTheNextShow) {
  RecordingViewFrames frames;
  platform::RecordingUserPrompt prompt;
  CViewSlot slot;
  slot.kind = 4;
  ShowViewSlot(slot, frames, prompt);
  EXPECT_TRUE(slot.open);
  EXPECT_TRUE(IsViewVisible(slot));
  HideViewSlot(slot, frames);
  EXPECT_FALSE(slot.open);
  EXPECT_TRUE(slot.frameExists);
  EXPECT_FALSE(IsViewVisible(slot));
  ShowViewSlot(slot, frames, prompt);
  // The first show logs only the creation, so a new frame counts as shown without a ShowFrame
  // call. Hiding keeps frame 1, and the second show uses that id again instead of creating frame
  // 2.
  EXPECT_EQ(frames.calls, (std::vector<std::string>{"create 4 from 1", "hide 1", "show 1"}));
  EXPECT_EQ(slot.frameId, 1);
  EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(ViewSlotRulesTest, AKindWithoutAWindowOrAFrameThatCannotBeMadeSaysTheCommandFailed) {
  RecordingViewFrames frames;
  platform::RecordingUserPrompt prompt;
  CViewSlot none;
  none.kind = 12;
  EXPECT_FALSE(CreateViewSlotFrame(none, frames, prompt));
  EXPECT_TRUE(frames.calls.empty()) << "nothing is made for kind 12";
  // From here the kind does have a window, and it is the window side that fails by returning 0.
  frames.refuse = true;
  CViewSlot report;
  report.kind = 0;
  ShowViewSlot(report, frames, prompt);
  EXPECT_FALSE(report.frameExists);
  // One message from kind 12 and one from the refused frame. The size is asserted first because
  // the next line indexes the second message.
  ASSERT_EQ(prompt.Messages().size(), 2u);
  EXPECT_EQ(prompt.Messages()[1].text, "The command failed.");
}

} // namespace
} // namespace vantrel::testing
