// The event-code map and the helper edits on the fixture project (North: A, B; South: C)
// with one event schedule "_EV" (monthly from 2020-01) that A names, over a recording
// project database.
#include "app/document/editing/event_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/items/helper_index.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/editing/event_schedule_fixture.h"

namespace vantrel::testing {
namespace {

// MakeScheduled points db_ at the fake database of the document it built last, so a test with two
// documents must check the first one's export state before it makes the second.
class EventCodeMapTest : public EventScheduleTest {
 protected:
  // The keys come out in the map's ascending order, whatever order the schedule held them in, so
  // expected lists are written sorted.
  static std::vector<double> Codes(const CScriptDoc& doc) {
    std::vector<double> codes;
    for (const auto& [code, description] : doc.ProjectSettings().eventCodes) codes.push_back(code);
    return codes;
  }
  // The helper must exist, since the lookup result is used unchecked. A period without a value
  // reads as kMissingValue, which lets a deleted period be tested with a plain comparison.
  static double Value(const CScriptDoc& doc, const std::string& helper, int period) {
    const CItem* item = FindHelper(doc, helper);
    return item->HasSeriesValue(kSeriesHistory, period) ? item->GetSeriesValue(kSeriesHistory, period, false)
                                                        : kMissingValue;
  }
};

TEST_F(EventCodeMapTest, RebuildTakesTheSchedulesCodesAndNamesNoEventsOnlyWhenNoScheduleHoldsZero) {
  // The 1 occurs in two periods and gives one key.
  auto doc = MakeScheduled({0, 1, 2, 1});
  RebuildEventCodeMap(*doc, "");
  EXPECT_EQ(Codes(*doc), (std::vector<double>{0, 1, 2}));
  for (const auto& [code, description] : doc->ProjectSettings().eventCodes)
    EXPECT_EQ(description, "") << code;
  EXPECT_TRUE(db_->Exports().IsPending(PendingExport::EventCodes));

  // Here 0 is in no period, yet the map gets it, with the resource text instead of the empty
  // description that a scheduled 0 had above.
  auto withoutZero = MakeScheduled({1, 2});
  RebuildEventCodeMap(*withoutZero, "_ev");
  EXPECT_EQ(Codes(*withoutZero), (std::vector<double>{0, 1, 2}));
  // Indexing would insert a missing key, so the check of the codes has to come first.
  EXPECT_EQ(withoutZero->ProjectSettings().eventCodes[0.0],
            platform::GetResourceString(platform::kIdsNoEvents));
}

// A schedule's values that cannot be codes stay out of the map, which a NaN key would break.
TEST_F(EventCodeMapTest, ValuesThatAreNoCodesAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Of the seven values three become keys: -0.0 as 0, then 3 and 1e308, which is huge but finite.
  auto doc = MakeScheduled({nan, inf, -inf, -0.0, 1e308, kMissingValue, 3});
  RebuildEventCodeMap(*doc, "");
  EXPECT_EQ(Codes(*doc), (std::vector<double>{0, 3, 1e308}));
  // -0.0 equals 0.0, so the list comparison above cannot tell them apart; only the sign bit can.
  EXPECT_FALSE(std::signbit(doc->ProjectSettings().eventCodes.begin()->first)) << "-0 is code 0";
}

TEST_F(EventCodeMapTest, StoredDescriptionsWinAndOnlyWholeCodesCountUnderTheOption) {
  auto doc = MakeScheduled({0, 1});
  doc->Options().EventCodeIntOnly = 1;
  // 1.0 describes a scheduled code, 1.5 is dropped as not whole, and 4.0 joins although no period
  // holds it.
  db_->storedEventDescriptions = {{1.0, "Promotion"}, {1.5, "Half"}, {4.0, "Holiday"}};
  RebuildEventCodeMap(*doc, "");
  EXPECT_EQ(Codes(*doc), (std::vector<double>{0, 1, 4}));
  EXPECT_EQ(doc->ProjectSettings().eventCodes[1.0], "Promotion");

  // Merging adds to the codes already there: 7 joins 0, 1 and 4, while 2.5 has to wait until the
  // option is off.
  MergeEventCodes(*doc, {{2.5, "skipped"}, {7.0, "Fair"}});
  EXPECT_EQ(Codes(*doc), (std::vector<double>{0, 1, 4, 7}));
  doc->Options().EventCodeIntOnly = 0;
  MergeEventCodes(*doc, {{2.5, "taken"}});
  EXPECT_EQ(doc->ProjectSettings().eventCodes[2.5], "taken");
}

TEST_F(EventCodeMapTest, RemovingACodeDeletesItsPeriodsFromEverySchedule) {
  auto doc = MakeScheduled({0, 2, 1, 2});
  AddHelper(*doc, "_OTHER", {2, 2});
  RebuildEventCodeMap(*doc, "");
  // The rebuild has set this flag itself; without clearing it the check after the removal would
  // prove nothing.
  db_->Exports().ClearPending(PendingExport::EventCodes);
  // The argument is the map to keep, not the codes to drop. 2 is absent from it, so periods 2 and
  // 4 of _EV and both periods of _OTHER lose their values.
  RemoveEvents(*doc, {{0.0, ""}, {1.0, ""}});
  EXPECT_EQ(Codes(*doc), (std::vector<double>{0, 1}));
  EXPECT_EQ(Value(*doc, "_EV", P2020_01 + 1), kMissingValue);
  EXPECT_EQ(Value(*doc, "_EV", P2020_01 + 3), kMissingValue);
  EXPECT_EQ(Value(*doc, "_EV", P2020_01 + 2), 1.0);
  EXPECT_EQ(Value(*doc, "_OTHER", P2020_01), kMissingValue);
  EXPECT_TRUE(db_->Exports().IsPending(PendingExport::EventCodes));

  db_->Exports().ClearPending(PendingExport::EventCodes);
  RemoveEvents(*doc, doc->ProjectSettings().eventCodes);
  EXPECT_FALSE(db_->Exports().IsPending(PendingExport::EventCodes)) << "the same map is no change";
}

TEST_F(EventCodeMapTest, SettingAHelperValueMarksItsUsersAndTheSameValueChangesNothing) {
  auto doc = MakeScheduled({0, 0, 0});
  EXPECT_EQ(SetHelperValue(*doc, "_EV", P2020_01 + 1, 0.0), 0);
  EXPECT_FALSE(doc->GetItem(a_)->bForecastPending);
  // NaN is refused with the same 0 as an unchanged value.
  EXPECT_EQ(SetHelperValue(*doc, "_EV", P2020_01 + 1, std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(SetHelperValue(*doc, "_EV", P2020_01 + 1, 5.0), 1);
  EXPECT_EQ(Value(*doc, "_EV", P2020_01 + 1), 5.0);
  EXPECT_TRUE(doc->GetItem(a_)->bForecastPending);
  // North does not name _EV itself; it is marked only because A below it does.
  EXPECT_TRUE(doc->GetItem(north_)->bForecastPending) << "the ancestors follow";
  EXPECT_FALSE(doc->GetItem(c_)->bForecastPending);
  EXPECT_TRUE(db_->Exports().IsPending(PendingExport::Helpers));
  // Through the main item: its schedule takes the value.
  EXPECT_EQ(SetEventValue(*doc, a_, P2020_01 + 2, 6.0), 1);
  EXPECT_EQ(Value(*doc, "_EV", P2020_01 + 2), 6.0);
  EXPECT_EQ(SetEventValue(*doc, c_, P2020_01 + 2, 6.0), 0) << "C has no schedule";
}

TEST_F(EventCodeMapTest, DeletingAHelperRemovesItsReferencesAndEmptiesTheCollectionWhenItWasTheLast) {
  auto doc = MakeScheduled({0, 1});
  // The refused call comes first, while the helper still exists. RebuildEventCodeMap, by contrast,
  // is given "_ev" in another test.
  EXPECT_EQ(DeleteHelperVariable(*doc, "_ev"), 0) << "only the exact spelling deletes";
  EXPECT_EQ(DeleteHelperVariable(*doc, "_EV"), 1);
  EXPECT_EQ(doc->GetHelperItemCount(), 0) << "root and _END go with the last helper";
  EXPECT_EQ(doc->GetItem(a_)->line.GetModifierText(false, false).find("EVENT"), std::string::npos);
  EXPECT_TRUE(doc->GetItem(a_)->bForecastPending);
  EXPECT_NE(std::find(db_->calls.begin(), db_->calls.end(), "all modifiers"), db_->calls.end());
}

// A deletion would leave analogies and model definitions naming a missing series.
TEST_F(EventCodeMapTest, AHelperThatDefinitionsStillReadIsNotDeleted) {
  auto doc = MakeScheduled({0, 1});
  AddHelper(*doc, "PRICE", {1, 2});
  // The term names the helper in lower case and with a lag, and must still count as a use of
  // PRICE.
  doc->ProjectSettings().dynRegrModels["Pricing"].terms.push_back(ParseRegressionTerm("price[-1]", true));
  // 0 does not tell a refusal from a deletion that touched no item, as the second call below
  // returns it too; only looking the helper up afterwards does.
  EXPECT_EQ(DeleteHelperVariable(*doc, "PRICE"), 0);
  ASSERT_NE(FindHelper(*doc, "PRICE"), nullptr);
  // The text may arrive in a dialog or in the document's message list; either will do.
  bool told = false;
  for (const MessageEntry& entry : dialogs_->shownMessages)
    told = told || entry.text.find("Pricing") != std::string::npos;
  for (const MessageEntry& entry : doc->Messages().Entries())
    told = told || entry.text.find("Pricing") != std::string::npos;
  EXPECT_TRUE(told) << "the message names the user";
  doc->ProjectSettings().dynRegrModels.clear();
  EXPECT_EQ(DeleteHelperVariable(*doc, "PRICE"), 0) << "no item names it";
  EXPECT_EQ(FindHelper(*doc, "PRICE"), nullptr);
  EXPECT_NE(FindHelper(*doc, "_EV"), nullptr);
}

class EventCodeMapDatabaseTest : public SqliteProjectTest {};

// The descriptions the project database stored come back into the rebuilt map, beside the
// codes the schedule holds.
TEST_F(EventCodeMapDatabaseTest, StoredDescriptionsComeBackFromTheProjectDatabase) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  doc->ProjectSettings().eventCodes = {{2.0, "Fair"}, {3.5, "Owner's sale"}};
  // Assigning the map directly marks nothing for export, so the flag is set by hand.
  doc->Database().Exports().SetPending(PendingExport::EventCodes);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  // With the map emptied, "Fair" and "Owner's sale" can only come back from the database.
  doc->ProjectSettings().eventCodes.clear();
  AddMonthlyHelper(*doc, "_EV", {0, 2, 5});
  RebuildEventCodeMap(*doc, "_EV");
  // 2 is both stored and scheduled and keeps its text, 3.5 is only stored, and 0 and 5 are only
  // scheduled and so have empty descriptions.
  EXPECT_EQ(doc->ProjectSettings().eventCodes,
            (std::map<double, std::string>{{0.0, ""}, {2.0, "Fair"}, {3.5, "Owner's sale"}, {5.0, ""}}));
  EXPECT_TRUE(doc->Database().Exports().IsPending(PendingExport::EventCodes));
}

} // namespace
} // namespace vantrel::testing
