// Helper series by name over a document read from a real CSV: exact before case-blind
// lookups, the warning for names that differ only by case, lists by kind and for menus, and
// the items that use a helper after their modifiers change.
#include "app/document/document/items/helper_index.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/read/read_data.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// Each row becomes a main item that the tests look up by its product name, "Bolt" or "Nut"; the
// name test later adds a helper spelled "BOLT" to collide with the first.
constexpr const char* kSales =
    "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3\n"
    "East,Bolt,b,2020,1,12,12,1,2,3\n"
    "East,Nut,n,2020,1,12,12,4,5,6\n";

// Fixture whose tests start with ReadProject, which reads the CSV and then marks the messages
// raised so far as seen. NewMessages works from that mark and moves it on, so two calls in a row
// never return the same message.
class HelperIndexTest : public ReadDataTest {
 protected:
  std::unique_ptr<CScriptDoc> ReadProject() {
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("sales.csv", kSales)}).sources;
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value; after a failed read the test still runs on.
    EXPECT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, false));
    seen_ = prompt_->Messages().size();
    return doc;
  }
  // The prompt's messages since the last call (or the read).
  std::vector<platform::PromptMessage> NewMessages() {
    // Held as one local copy, so that the begin and end iterators below belong to the same
    // container.
    const auto all = prompt_->Messages();
    std::vector<platform::PromptMessage> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }
  std::size_t seen_ = 0;
  // Appends a helper of the kind before the helper root's "_END"; its helper index.
  static int AddHelper(CScriptDoc& doc, const std::string& name, int kind) {
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 1;
    record.nKind = kind;
    record.values = {{1, 1.0}, {2, 2.0}};
    const int index = doc.HelperHierarchy().AddHelperItem(record, name, true);
    doc.HelperHierarchy().GetItem(index)->line.szName = name; // as spelled, whatever the line made of it
    // The index counts within the helper hierarchy, not across the whole document. Adding further
    // helpers leaves it valid, which the tests rely on when they add several and compare
    // afterwards.
    return index;
  }
  static int Main(CScriptDoc& doc, const std::string& name) { return FindByName(doc, name); }
};

TEST_F(HelperIndexTest, ExactSpellingWinsAndTheLaterOfTwoSpellingsAnswersTheRest) {
  auto doc = ReadProject();
  const int first = AddHelper(*doc, "Price", 2);
  const int second = AddHelper(*doc, "Rain", 2);
  doc->HelperHierarchy().GetItem(second)->line.szName = "PRICE"; // differs from the first only by case
  // Both helpers count although their names collide once case is ignored. The rename above went
  // straight to the line, so the lookups need this rebuild first.
  EXPECT_EQ(RebuildHelperIndex(*doc), 2);

  // The second helper holds the case-blind entry, so finding the first one here shows that the
  // exact spelling is tried before it.
  EXPECT_EQ(FindHelperIndex(*doc, "Price"), first);
  EXPECT_EQ(FindHelperIndex(*doc, "PRICE"), second);
  EXPECT_EQ(FindHelperIndex(*doc, "price"), second) << "a third spelling finds the later helper";
  EXPECT_EQ(FindHelperIndex(*doc, " Price"), -1) << "blanks are part of the name";
  EXPECT_EQ(FindHelper(*doc, "Price"), doc->HelperHierarchy().GetItem(first));
  EXPECT_EQ(FindHelper(*doc, "Wind"), nullptr);
  const auto told = NewMessages();
  ASSERT_EQ(told.size(), 1u) << "the duplicate is reported once, not merged";
  EXPECT_EQ(told[0].text, platform::GetResourceString(platform::kIdsDuplicateHelperNames));

  doc->SetQuiet(true);
  RebuildHelperIndex(*doc);
  // The two names still collide, and the message of the first rebuild was already taken above, so
  // the silence comes from the quiet flag alone.
  EXPECT_TRUE(NewMessages().empty()) << "a quiet document asks nothing";
}

TEST_F(HelperIndexTest, HostileNamesAreKeptAsTheyAre) {
  auto doc = ReadProject();
  const std::string longName(1000, 'x');
  const int amp = AddHelper(*doc, "Salt & \"Pepper\"", 2);
  const int blanks = AddHelper(*doc, "  padded  ", 2);
  const int big = AddHelper(*doc, longName, 2);
  const int same = AddHelper(*doc, "BOLT", 2); // the name of a main item
  RebuildHelperIndex(*doc);
  // No helper has this exact spelling, so the case-blind entry answers; quotes and the single &
  // are compared as plain characters.
  EXPECT_EQ(FindHelperIndex(*doc, "salt & \"pepper\""), amp);
  EXPECT_EQ(FindHelperIndex(*doc, "  padded  "), blanks);
  EXPECT_EQ(FindHelperIndex(*doc, "padded"), -1);
  EXPECT_EQ(FindHelperIndex(*doc, longName), big);
  EXPECT_EQ(FindHelperIndex(*doc, "bolt"), same);
  EXPECT_NE(Main(*doc, "Bolt"), -1) << "the main item of that name stays a main item";

  std::vector<std::string> menu;
  ListHelperMenuNames(*doc, menu);
  // In menu text a single & marks the shortcut letter, so it has to be doubled to be shown. The
  // index itself keeps the single &, as the lookup above shows.
  EXPECT_NE(std::find(menu.begin(), menu.end(), "Salt && \"Pepper\""), menu.end()) << "& doubled for menus";
}

TEST_F(HelperIndexTest, ListsByKindNeverHoldTheRootOrTheEnd) {
  auto doc = ReadProject();
  EXPECT_EQ(RebuildHelperIndex(*doc), 0);
  HelperList list;
  ListHelpers(*doc, list, 0);
  EXPECT_TRUE(list.empty());

  const int price = AddHelper(*doc, "Price", 2);
  const int gdp = AddHelper(*doc, "Gdp", 12);
  const int promo = AddHelper(*doc, "Promo", 9);
  // The item count includes the root and its end marker, and helpers go in before that marker, so
  // the last index is the marker and not "Promo".
  const int last = doc->GetHelperItemCount() - 1;
  doc->HelperHierarchy().GetItem(last)->line.szName = "_END";
  RebuildHelperIndex(*doc);

  // Kind 0 asks for every kind. The result is ordered by name and not by insertion: Price, Gdp,
  // Promo were added, and Gdp, Price, Promo come back.
  ListHelpers(*doc, list, 0);
  EXPECT_EQ(list, (HelperList{{"Gdp", gdp}, {"Price", price}, {"Promo", promo}}));
  // The list still holds three entries from the call before; a single one afterwards shows that
  // the output is replaced, not appended to.
  ListHelpers(*doc, list, 12);
  EXPECT_EQ(list, (HelperList{{"Gdp", gdp}}));

  std::map<std::string, int> names;
  GetHelperNameMap(*doc, names, 12);
  EXPECT_EQ(names, (std::map<std::string, int>{{"Gdp", gdp}}));
  GetHelperNameMap(*doc, names, 2);
  // The map for kind 2 also takes in "Promo", which is of kind 9, while asking for kind 9 itself
  // empties the map.
  EXPECT_EQ(names, (std::map<std::string, int>{{"Price", price}, {"Promo", promo}}));
  GetHelperNameMap(*doc, names, 9);
  EXPECT_TRUE(names.empty()) << "only kinds 2 and 12 have name maps";

  std::map<std::string, int> kinds;
  GetHelperKindMap(*doc, kinds);
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"Gdp", 12}, {"Price", 2}, {"Promo", 9}}));
  std::vector<std::string> menu;
  ListHelperMenuNames(*doc, menu);
  // Of the three helpers just the one of kind 2 is offered in the menu; kinds 12 and 9 are left
  // out.
  EXPECT_EQ(menu, (std::vector<std::string>{"Price"}));
}

TEST_F(HelperIndexTest, AnEndItemLineAmongTheHelpersBecomesAHelper) {
  auto doc = ReadProject();
  const int price = AddHelper(*doc, "Price", 2);
  CItem& line = *doc->HelperHierarchy().GetItem(price);
  line.line.nKind = kLineItem;
  line.bDefined = true;
  EXPECT_EQ(RebuildHelperIndex(*doc), 1);
  EXPECT_EQ(line.line.nKind, 2);
  EXPECT_TRUE(NewMessages().empty()) << "the count is told only with the debug keys";

  // The first rebuild changed the kind to 2, so it is set back; otherwise the next rebuild would
  // have nothing to reassign and nothing to report.
  line.line.nKind = kLineItem;
  SetDebugKeys(true);
  RebuildHelperIndex(*doc);
  // Switched off before the assertions, since a failing ASSERT leaves the test at once and would
  // skip this.
  SetDebugKeys(false);
  const auto told = NewMessages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text, "Reassigned 1 helper type(s)");
}

TEST_F(HelperIndexTest, ItemsUsingAHelperFollowTheirModifiers) {
  auto doc = ReadProject();
  AddHelper(*doc, "Promo", 9);
  AddHelper(*doc, "Weights", 2);
  RebuildHelperIndex(*doc);
  const int bolt = Main(*doc, "Bolt");
  const int nut = Main(*doc, "Nut");
  // The schedule, the weights and the queries spell the helper's name differently on purpose of
  // the check: references are matched without regard to case.
  doc->GetItem(bolt)->SetEventSchedule("PROMO");
  doc->GetItem(nut)->line.options.bWeights = 1;
  doc->GetItem(nut)->line.options.szWeights = "promo";
  // With -1 the references of all items are collected; with an item's index, as further down, that
  // item's are refreshed and the entry of "Nut" stays.
  RebuildHelperReferenceMaps(*doc, -1);
  std::vector<int> users;
  FindItemsUsingHelper(*doc, users, "Promo");
  EXPECT_EQ(users, (std::vector<int>{bolt, nut})) << "event schedules first, then weights";

  doc->GetItem(bolt)->SetEventSchedule("");
  RebuildHelperReferenceMaps(*doc, bolt);
  FindItemsUsingHelper(*doc, users, "PROMO");
  EXPECT_EQ(users, (std::vector<int>{nut})) << "the cleared schedule left the map";
  EXPECT_FALSE(doc->SideTables().EventScheduleReferences().contains(bolt));

  CompModelDef model;
  model.name = "Seasonal";
  model.EventName = "Promo";
  // No rebuild follows these changes, so the query reads component models and the items' component
  // options directly, unlike the schedules and weights held in the maps. The chain is item option
  // "seasonal", model "Seasonal", event "Promo".
  doc->ProjectSettings().compModels["Seasonal"] = model;
  doc->GetItem(bolt)->line.options.bComponent = 1;
  doc->GetItem(bolt)->line.options.szComponent = "seasonal";
  FindItemsUsingHelper(*doc, users, "promo");
  EXPECT_EQ(users, (std::vector<int>{nut, bolt})) << "then the items of component models using it";
}

TEST_F(HelperIndexTest, EventSchedulesNamedButMissingAreListed) {
  auto doc = ReadProject();
  const int promo = AddHelper(*doc, "Promo", 9);
  const int price = AddHelper(*doc, "Price", 2);
  doc->HelperHierarchy().GetItem(price)->line.options.bEvents = 1;
  doc->HelperHierarchy().GetItem(price)->line.options.szEvents = "Holidays";
  doc->HelperHierarchy().GetItem(promo)->line.options.bEvents = 1;
  // "Price" exists as a helper, so it isn't reported although its kind is 2 and not 9: the check
  // goes by name alone. "Holidays" names no helper and is listed.
  doc->HelperHierarchy().GetItem(promo)->line.options.szEvents = "Price";
  RebuildHelperIndex(*doc);
  std::set<std::string> missing;
  ListMissingEventSchedules(*doc, missing);
  EXPECT_EQ(missing, (std::set<std::string>{"Holidays"}));
}

} // namespace
} // namespace vantrel::testing
