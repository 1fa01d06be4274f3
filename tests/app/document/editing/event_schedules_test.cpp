// The items' event schedules on the fixture project (North: A, B; South: C) with the
// schedule "_EV" that A names: the automatic schedule, the event-code submenu, the value
// selection, the schedule test and the codes in use.
#include "app/document/editing/event_schedules.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/items/helper_index.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/editing/event_schedule_fixture.h"

namespace vantrel::testing {
namespace {

// Builds small projects, sets schedule values and event codes directly, and checks what the
// schedule functions read and write. A test starts from MakeScheduled when a_ needs a schedule, or
// from MakeProject when there should be none. The schedule's values stand in consecutive periods
// from P2020_01 on, while the eventCodes map holds the codes and their texts apart from them, so a
// test can make the two agree or differ. HelperIndex gives the document index of a helper for
// functions that take an item index.
class EventSchedulesTest : public EventScheduleTest {
 protected:
  // Helpers are numbered after the main items, so a helper's index is its place among the helpers
  // plus the main item count. A name that isn't found gets no separate handling here.
  static int HelperIndex(const CScriptDoc& doc, const std::string& name) {
    return doc.GetMainItemCount() + FindHelperIndex(doc, name);
  }
};

TEST_F(EventSchedulesTest, TheSubmenuListsTheTenSmallestCodesAndChecksTheCurrentValue) {
  auto doc = MakeScheduled({3, 0, 99});
  // Fifty codes are far more than the menu shows, so the cut to ten is really tested; only code 2
  // has a text.
  for (int code = 0; code < 50; ++code) doc->ProjectSettings().eventCodes[code] = code == 2 ? "Promo" : "";
  const EventCodeMenu menu = BuildEventCodeMenu(*doc, a_, P2020_01);
  ASSERT_TRUE(menu.enabled);
  ASSERT_EQ(menu.entries.size(), 10u);
  // Ten commands in a row: the entry at position i has command 2108 + i.
  EXPECT_EQ(menu.entries.front().command, 2108);
  EXPECT_EQ(menu.entries.back().command, 2117);
  // The last command leads back to its code: 2117 - 2108 = 9, the tenth smallest counting from 0.
  EXPECT_EQ(doc->SideTables().EventCodeOf(2117), 9.0);
  // Code 0 without a text shows the "no events" string, a code with a text shows that text, and
  // any other gets the general word and its number.
  EXPECT_EQ(menu.entries[0].text, platform::GetResourceString(platform::kIdsNoEvents));
  EXPECT_EQ(menu.entries[2].text, "Promo");
  EXPECT_EQ(menu.entries[1].text, platform::GetResourceString(platform::kIdsEventCode) + " 1");
  // The first period holds 3, so the one checked command is 2108 + 3 = 2111.
  for (const EventCodeMenuEntry& entry : menu.entries) EXPECT_EQ(entry.checked, entry.command == 2111);

  // The third period holds 99; the code differs from it by 1e-7, so an exact comparison would miss
  // it.
  doc->ProjectSettings().eventCodes = {{0.0, ""}, {99.0000001, ""}};
  const EventCodeMenu near = BuildEventCodeMenu(*doc, a_, P2020_01 + 2);
  EXPECT_TRUE(near.entries[1].checked) << "within 1e-6";
  doc->ProjectSettings().eventCodes = {{0.0, ""}, {98.0, ""}};
  for (const EventCodeMenuEntry& entry : BuildEventCodeMenu(*doc, a_, P2020_01 + 2).entries)
    EXPECT_FALSE(entry.checked) << "a value outside every code checks nothing";
}

TEST_F(EventSchedulesTest, ItemsWithoutAScheduleGetOneDisabledEntry) {
  auto doc = MakeScheduled({1});
  // Being able to carry events and having a schedule are separate answers: B could take one but
  // names none.
  const EventCodeMenu withoutSchedule = BuildEventCodeMenu(*doc, b_, P2020_01);
  EXPECT_TRUE(withoutSchedule.canCarryEvents);
  EXPECT_FALSE(withoutSchedule.enabled);
  doc->GetItem(b_)->nExclusion = 1;
  EXPECT_FALSE(BuildEventCodeMenu(*doc, b_, P2020_01).canCarryEvents);
  EXPECT_TRUE(BuildEventCodeMenu(*doc, HelperIndex(*doc, "_EV"), P2020_01).enabled) << "a helper is its own";
}

TEST_F(EventSchedulesTest, TheSelectionSetsTheSmallestChosenCodeAndAnEmptyOneClearsTheEvent) {
  auto doc = MakeScheduled({1, 0});
  doc->ProjectSettings().eventCodes = {{0.0, ""}, {1.0, "A"}, {2.0, "B"}};
  EXPECT_EQ(ListEventCodeChoices(*doc).size(), 3u);
  // The selection is a set although a period holds one value; with codes 0, 1 and 2 the numbers in
  // it equal the codes.
  EXPECT_EQ(CurrentEventSelection(*doc, a_, P2020_01), (std::set<int>{1}));
  // The result tells whether something changed: 0 for the value already there, 1 for a new one.
  EXPECT_EQ(OnSelectEventValues(*doc, a_, P2020_01, {1}), 0) << "unchanged";
  EXPECT_EQ(OnSelectEventValues(*doc, a_, P2020_01, {2, 3}), 1);
  EXPECT_EQ(CurrentEventSelection(*doc, a_, P2020_01), (std::set<int>{2}));
  // Clearing stores 0, so the selection then reads {0} and not an empty set.
  OnSelectEventValues(*doc, a_, P2020_01, {});
  EXPECT_EQ(CurrentEventSelection(*doc, a_, P2020_01), (std::set<int>{0}));
}

TEST_F(EventSchedulesTest, ScheduleHelpersAndTheCodesTheyUse) {
  auto doc = MakeScheduled({0, 4, 4, 7});
  EXPECT_TRUE(IsEventScheduleHelper(*doc, HelperIndex(*doc, "_EV")));
  EXPECT_FALSE(IsEventScheduleHelper(*doc, a_));
  EXPECT_EQ(CollectUsedEventCodes(*doc), (std::set<double>{0, 4, 7}));
  // The lower-case name must still lead to "_EV". The maps are rebuilt because the line was edited
  // directly.
  doc->GetItem(b_)->line.ReplaceModifiers("\\EVENT=_ev", true);
  RebuildHelperReferenceMaps(*doc, -1);
  EXPECT_EQ(CollectUsedEventCodes(*doc), (std::set<double>{0, 4, 7})) << "a schedule used twice counts once";
  auto none = MakeProject();
  EXPECT_TRUE(CollectUsedEventCodes(*none).empty());
}

// Three outliers and an empty map: codes 1, 2 and 3 in the schedule and in the map, a helper
// "_A" with zeros in every other period of the project's span (2020-01 to 2022-06).
TEST_F(EventSchedulesTest, AnAutomaticScheduleNumbersTheOutliersFromTheNextFreeCode) {
  auto doc = MakeProject();
  const int a = doc->MainItems().FindItemByPath({"North", "A"});
  // An option that is there beforehand shows whether adding EVENT leaves the rest of the line
  // alone.
  doc->GetItem(a)->line.ReplaceModifiers("\\LEADTIME=2", true);
  AutoEventProposal proposal;
  proposal.item = a;
  proposal.baseCode = 1.0;
  proposal.outliers = 3;
  // A period is year * 12 + month, so the loop ends at June 2022; the zeros go in first and three
  // of them are then overwritten.
  for (int p = P2020_01; p <= 2022 * 12 + 6; ++p) proposal.schedule[p] = 0.0;
  proposal.schedule[P2020_01 + 2] = 1;
  proposal.schedule[P2020_01 + 5] = 2;
  proposal.schedule[P2020_01 + 9] = 3;
  ASSERT_TRUE(ApplyAutoEvent(*doc, proposal, "_A", "Auto event for A"));
  const CItem* helper = FindHelper(*doc, "_A");
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetSeriesValue(kSeriesHistory, P2020_01 + 5, false), 2.0);
  EXPECT_EQ(helper->GetSeriesValue(kSeriesHistory, 2022 * 12 + 6, false), 0.0);
  const std::string outlier = platform::GetResourceString(platform::kIdsWordOutlier);
  // The whole map is compared, so an added entry for code 0 would fail here too.
  EXPECT_EQ(doc->ProjectSettings().eventCodes,
            (std::map<double, std::string>{{1, outlier + " 1"}, {2, outlier + " 2"}, {3, outlier + " 3"}}));
  const std::string modifiers = doc->GetItem(a)->line.GetModifierText(false, false);
  EXPECT_NE(modifiers.find("EVENT=_A"), std::string::npos);
  EXPECT_NE(modifiers.find("LEADTIME"), std::string::npos) << "only the event option changes";
}

TEST_F(EventSchedulesTest, TheProposalNamesTheHelperAfterTheItemAndContinuesTheCodes) {
  auto doc = MakeScheduled({0, 1});
  // The highest code in the map sets the base: 4.4 rounds to 4, and the next is 5.
  doc->ProjectSettings().eventCodes = {{0.0, ""}, {4.4, ""}};
  const int c = doc->MainItems().FindItemByPath({"South", "C"});
  // A helper "_C" exists: the next free name follows.
  AddHelper(*doc, "_C", {0});
  // The command and the proposal both work on the active item, so it has to be set first.
  doc->AssignActiveIndex(c);
  ASSERT_TRUE(OnUpdateAutoEvent(*doc));
  const std::optional<AutoEventProposal> proposal = ProposeAutoEvent(*doc);
  ASSERT_TRUE(proposal.has_value());
  EXPECT_EQ(proposal->name, "_C_1");
  EXPECT_EQ(proposal->baseCode, 5.0) << "4.4 rounds to 4";
  EXPECT_EQ(proposal->schedule.begin()->first, P2020_01);
  EXPECT_EQ(proposal->schedule.rbegin()->first, 2022 * 12 + 6);
  doc->AssignActiveIndex(a_);
  EXPECT_FALSE(OnUpdateAutoEvent(*doc)) << "A has a schedule already";
}

} // namespace
} // namespace vantrel::testing
