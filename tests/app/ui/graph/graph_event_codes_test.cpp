// The event-code sub-menu of graph window 1 over a real monthly forecast project (P1 flat at
// 10 from July 2020 to June 2022) whose item names the event schedule "_EV" (code 1 in July
// 2021, else 0), laid out on the recording canvas: a click's nearest history period becomes
// the menu's period, the codes are listed with the current one checked, an entry or the
// selection dialog writes the code there; elsewhere one disabled entry stands for the menu.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_records.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/items/helper_index.h"
#include "app/ui/graph/graph_commands.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/recording_graph_canvas.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/exports/flat_forecast_project.h"
#include "tests/app/ui/graph/recording_command_host.h"

namespace vantrel::testing {
namespace {

// Follows a click on the graph to a code written in the event schedule. BuildGraphEventCodes turns
// the point into a period and keeps it in the view model, the context menu is built from its
// result, and RunGraphCommand later writes at that kept period. The menu must therefore be
// prepared before a command is run. Values are read back through the item's link to its schedule,
// so the link made in SetUp is tested along with them.
constexpr int kJuly2020 = 2020 * 12 + 7;
// Periods count months as year * 12 + month: July 2020 is 24247 and July 2021 is 24259, twelve
// later. The 24 months of the schedule end at 24270, June 2022.
constexpr int kJuly2021 = 2021 * 12 + 7;
constexpr int kMonths = 24;

// Searches depth first, an entry before its popup, and returns null when the command is nowhere.
// The pointer leads into the given menu, which must outlive it.
const ui::MenuEntry* FindEntry(const ui::MenuModel& menu, int command) {
  for (const ui::MenuEntry& entry : menu.Entries()) {
    if (entry.command == command) return &entry;
    if (entry.popup)
      if (const ui::MenuEntry* inner = FindEntry(*entry.popup, command)) return inner;
  }
  return nullptr;
}

class GraphEventCodesTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    FlatForecastProjectTest::SetUp();
    // A skip or fatal failure in the base SetUp only ends that function, so without this check the
    // code below would run on a project that was never built.
    if (IsSkipped() || HasFatalFailure()) return;
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 7;
    record.nPpy = 12;
    record.nPpc = 12;
    record.nKind = 2;
    for (int m = 0; m < kMonths; ++m) record.values[kJuly2020 + m] = kJuly2020 + m == kJuly2021 ? 1.0 : 0.0;
    doc_->HelperHierarchy().AddHelperItem(record, "_EV", true);
    // The order matters: the helper is added and indexed by name before the item's modifier refers
    // to "_EV", and the reference maps are rebuilt after the modifier is in place.
    RebuildHelperIndex(*doc_);
    p1_ = index_.at("P1");
    doc_->GetItem(p1_)->line.ReplaceModifiers("\\EVENT=_EV", true);
    RebuildHelperReferenceMaps(*doc_, -1);
    // Code 0 has no text of its own here; the menu shows it as "No events".
    doc_->ProjectSettings().eventCodes = {{0.0, ""}, {1.0, "Promotion"}, {2.0, "Price cut"}};
    doc_->AssignActiveIndex(p1_);
    // PeriodToPoint and the way back from a click need a computed layout. The second window gets
    // one too, so that its refusal later is not due to a missing layout.
    for (CGraphViewModel* view : {&graph1_, &graph2_}) {
      view->Bind(doc_.get());
      view->ComputeLayout(canvas_, {0, 0, 600, 400});
    }
    frame_ = RecordedFrame(*doc_);
    ASSERT_NE(frame_, nullptr);
  }
  // Returns -1 when the item has no schedule, a value that none of the codes 0, 1 and 2 can be
  // mistaken for.
  double ScheduleValue(int period) const {
    const CItem* schedule = doc_->GetItem(p1_)->GetEventScheduleItem();
    return schedule != nullptr ? schedule->GetSeriesValue(kSeriesHistory, period, false) : -1.0;
  }

  CGraphViewModel graph1_{kGraphKindWindow};
  CGraphViewModel graph2_{kGraphKindWindow2};
  RecordingGraphCanvas canvas_;
  RecordingFrame* frame_ = nullptr;
  RecordingCommandHost host_; // the event-code dialog answers as the test says
  int p1_ = -1;
};

TEST_F(GraphEventCodesTest, TheClicksPeriodGetsTheCodesWithTheCurrentOneChecked) {
  const GraphPoint click =
      graph1_.PeriodToPoint(kJuly2021, 30.0); // above the line: the nearest period counts
  const std::optional<EventCodeMenu> codes = BuildGraphEventCodes(graph1_, click);
  ASSERT_TRUE(codes);
  EXPECT_EQ(graph1_.ContextMenuPeriod(), kJuly2021);
  const std::optional<ui::MenuModel> menu = BuildGraphContextMenu(graph1_, false, {}, &*codes);
  ASSERT_TRUE(menu);
  EXPECT_EQ(FindEntry(*menu, kCmdGraphNoEventCodes), nullptr);
  const ui::MenuEntry* period = FindEntry(*menu, kGraphEventCodePeriodLine);
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->text, "2021-Jul");
  EXPECT_FALSE(period->enabled) << "the period line only names the period";
  // The commands run on from 2108 in the order of the code table, so the third code, "Price cut",
  // is 2110. With three codes, 2111 stands for nothing.
  const std::vector<std::pair<int, std::string>> expected = {
      {2108, "No events"}, {2109, "Promotion"}, {2110, "Price cut"}};
  for (const auto& [command, text] : expected) {
    const ui::MenuEntry* entry = FindEntry(*menu, command);
    ASSERT_NE(entry, nullptr) << command;
    EXPECT_EQ(entry->text, text);
    EXPECT_EQ(entry->checked, command == 2109) << "July 2021 holds code 1";
    EXPECT_TRUE(GraphCommandUpdate(graph1_, command).enabled) << command;
  }
  EXPECT_EQ(FindEntry(*menu, 2111), nullptr) << "entries without a code go";
  EXPECT_FALSE(GraphCommandUpdate(graph1_, 2111).enabled);
  EXPECT_FALSE(GraphCommandUpdate(graph1_, 2111).reason.empty());
}

TEST_F(GraphEventCodesTest, AnEntryOrTheSelectionWritesTheCodeAtTheMenusPeriod) {
  // Only the kept period matters from here on; the commands below are given no point.
  ASSERT_TRUE(BuildGraphEventCodes(graph1_, graph1_.PeriodToPoint(kJuly2021, 10.0)));
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, 2110));
  EXPECT_EQ(ScheduleValue(kJuly2021), 2.0);
  EXPECT_EQ(ScheduleValue(kJuly2021 + 1), 0.0) << "the other periods keep theirs";
  ASSERT_FALSE(frame_->viewUpdates.empty()) << "the windows show the changed schedule";

  host_.chosenCodes = std::set<int>{1, 2};
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphSelectEventCode));
  EXPECT_EQ(host_.asked, "Event Codes");
  // The dialog opens with the code just written, 2, already selected.
  EXPECT_EQ(host_.selectedCodes, std::set<int>{2});
  ASSERT_EQ(host_.offeredCodes.size(), 3u);
  EXPECT_EQ(host_.offeredCodes[1], std::make_pair(std::string("Promotion"), 1));
  EXPECT_EQ(ScheduleValue(kJuly2021), 1.0) << "the smallest chosen code";

  // No answer stands for Cancel. The command still counts as run, although the schedule keeps its
  // 1.
  host_.chosenCodes = std::nullopt;
  ASSERT_TRUE(RunGraphCommand(graph1_, host_, kCmdGraphSelectEventCode));
  EXPECT_EQ(ScheduleValue(kJuly2021), 1.0) << "Cancel changes nothing";
}

TEST_F(GraphEventCodesTest, ElsewhereOneDisabledEntryStandsForTheMenu) {
  const GraphPoint click = graph1_.PeriodToPoint(kJuly2021, 10.0);
  EXPECT_FALSE(BuildGraphEventCodes(graph2_, click)) << "graph window 1 only";
  doc_->HierarchyEditing().LockForecasts();
  EXPECT_FALSE(BuildGraphEventCodes(graph1_, click)) << "a project that cannot be changed";
  // A refused build also clears the kept period, so a command cannot write at the period of an
  // earlier click.
  EXPECT_EQ(graph1_.ContextMenuPeriod(), -1);
  const CommandUpdate locked = GraphCommandUpdate(graph1_, 2108);
  EXPECT_FALSE(locked.enabled);
  EXPECT_EQ(locked.reason, platform::GetResourceString(platform::kIdsGridProjectLocked));
  EXPECT_FALSE(RunGraphCommand(graph1_, host_, 2108));
  EXPECT_EQ(ScheduleValue(kJuly2021), 1.0);
  doc_->HierarchyEditing().UnlockForecasts();
  // The project is unlocked first, which leaves the missing schedule as the only reason for the
  // refusal.
  doc_->GetItem(p1_)->line.ReplaceModifiers("", true);
  RebuildHelperReferenceMaps(*doc_, -1);
  EXPECT_FALSE(BuildGraphEventCodes(graph1_, click)) << "an item without a schedule";

  // No codes are passed this time, and the menu gets a single disabled entry without a popup.
  const std::optional<ui::MenuModel> menu = BuildGraphContextMenu(graph1_, false, {});
  ASSERT_TRUE(menu);
  const ui::MenuEntry* single = FindEntry(*menu, kCmdGraphNoEventCodes);
  ASSERT_NE(single, nullptr);
  EXPECT_FALSE(single->popup);
  EXPECT_FALSE(single->enabled);
  EXPECT_EQ(FindEntry(*menu, kGraphEventCodePeriodLine), nullptr);
  EXPECT_EQ(GraphCommandUpdate(graph1_, kCmdGraphNoEventCodes).reason,
            platform::GetResourceString(platform::kIdsGraphNoEventCodes));
}

} // namespace
} // namespace vantrel::testing
