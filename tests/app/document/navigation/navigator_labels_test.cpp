// Navigator labels, state images and detail texts over a document read from a real CSV.
#include "app/document/navigation/navigator_labels.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/imports/comments/item_comment_sources.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// Reads a small CSV project and checks the image, label and detail text that the navigator holds
// for its items. ReadProject yields a new document for each call, Group and Member find items by
// name, and Entry leads from an item's handle to its navigator entry. A test then changes item
// flags or options and calls a refresh function, since the stored entries change only when they
// are redrawn. Helper items are counted after the main items in the registry, but from 0 in their
// own hierarchy.
constexpr const char* kSales =
    "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3\n"
    "East,Bolt,bolts,2020,1,12,12,1,2,3\n"
    "East,Nut,nuts,2020,1,12,12,4,5,6\n"
    "West,Bolt,bolts,2020,1,12,12,7,8,9\n";

class NavigatorLabelsTest : public ReadDataTest {
 protected:
  // EXPECT_TRUE is used because the fatal assertions need a function that returns void. On failure
  // the document's messages are printed.
  std::unique_ptr<CScriptDoc> ReadProject() {
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("labels.csv", kSales)}).sources;
    EXPECT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true))
        << ::testing::PrintToString(MessageTexts(*doc));
    return doc;
  }
  // Gives the first group of that name, or -1. The comparison is exact, and the names read from
  // the CSV are in capitals, so callers ask for "EAST" although the file says "East".
  static int Group(CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i)
      if (doc.GetItem(i)->line.nKind == kLineGroup && doc.GetItem(i)->line.szName == name) return i;
    return -1;
  }
  // The first end item of the name below the group.
  static int Member(CScriptDoc& doc, int group, const std::string& name) {
    // Searching only the direct children tells the Bolt below East from the Bolt below West. The
    // group index must be valid.
    for (const int child : doc.GetItem(group)->childIndexes)
      if (doc.GetItem(child)->line.szName == name) return child;
    return -1;
  }
  // Both the item and its navigator entry must exist, as the result of Find is dereferenced
  // unchecked.
  static const NavigatorEntry& Entry(CScriptDoc& doc, int index) {
    return *doc.Views().Navigator().Find(doc.GetItem(index)->hNavigatorItem);
  }
};

// Each row: what is changed on the East/Bolt item (or the document), and the image base the
// item then gets.
struct ImageCase {
  const char* what;
  // Receives the document, the East/Bolt item and the East group, in this order.
  std::function<void(CScriptDoc&, CItem&, CItem& group)> change;
  int item;  // image base of East/Bolt
  int group; // image base of East
};

TEST_F(NavigatorLabelsTest, TheImageTellsTheItemsState) {
  // Forecasts exist, re-forecasting is automatic and reconciliation immediate.
  const auto forecasts = [](CScriptDoc& doc) {
    doc.AssignProjectState(kStateForecastMade);
    doc.Options().AutoRecalc = 1;
    doc.Options().ManualOverride = 0;
  };
  const std::vector<ImageCase> cases = {
      {"no forecasts", [](CScriptDoc&, CItem&, CItem&) {}, 0, 0},
      {"forecasts, nothing else",
       [&](CScriptDoc& d, CItem& i, CItem&) { forecasts(d), i.bForecastPending = false; }, 0, 0},
      {"overrides edited",
       [&](CScriptDoc& d, CItem& i, CItem&) {
         // The helper runs first in each row because it sets options that some rows then override.
         forecasts(d);
         i.bOverridesEdited = true;
       },
       20, 0},
      {"pending forecast without automatic recalculation",
       [&](CScriptDoc& d, CItem& i, CItem&) {
         forecasts(d);
         // Must come after forecasts(), which has just set AutoRecalc to 1.
         d.Options().AutoRecalc = 0;
         i.bForecastPending = true;
       },
       16, 16},
      {"a group edited under deferred reconciliation marks its members",
       [&](CScriptDoc& d, CItem& i, CItem& g) {
         forecasts(d);
         d.Options().AutoRecalc = 1;
         d.Options().ManualOverride = 1;
         // With its own pending flag cleared, the member can get 16 only from the edited group,
         // which itself shows 20.
         i.bForecastPending = false;
         g.bOverridesEdited = true;
       },
       16, 20},
      {"own overrides; the group has a member with overrides",
       [&](CScriptDoc& d, CItem& i, CItem& g) {
         forecasts(d);
         d.Options().AutoRecalc = 1;
         // Both pending flags are cleared so that the overrides decide: 8 for the item that has
         // them, 4 for the group above it.
         i.bForecastPending = g.bForecastPending = false;
         i.bHasOverrides = true;
       },
       8, 4},
      {"override records: a commented row shows, the member test does not apply",
       [&](CScriptDoc& d, CItem& i, CItem& g) {
         forecasts(d);
         d.Options().AutoRecalc = 1;
         d.Options().OverrideMode83 = 1;
         i.bForecastPending = g.bForecastPending = false;
         i.bHasOverrides = true;
         // The record lies in the first period after the history. The item still shows 8, while
         // the group stays at 0 and not 4 as in the row before.
         i.overrideRecords[d.Calendar().LastHistoricPeriod() + 1].strComment = "promotion";
       },
       8, 0},
      {"excluded", [&](CScriptDoc& d, CItem& i, CItem&) { forecasts(d), i.nExclusion = 1; }, 12, 0},
      {"mapped history adds 24",
       [&](CScriptDoc& d, CItem& i, CItem& g) {
         forecasts(d);
         d.Options().AutoRecalc = 1;
         i.bForecastPending = g.bForecastPending = false;
         // The value is placed in the last historic period. The item's base is 0 otherwise, so 0 +
         // 24 gives 24, and the group is not affected.
         i.mappedHistory.Write()[d.Calendar().LastHistoricPeriod()] = 1.0;
       },
       24, 0},
      {"above the level limit of a collaboration project",
       [&](CScriptDoc& d, CItem& i, CItem&) {
         forecasts(d);
         d.ProjectSettings().ProjCollabType = 2;
         d.ProjectSettings().HierLevelLimit = 9;
         // The mapped value would make 48 + 24 = 72 if it were added; the expected 48 shows that
         // the level limit takes precedence.
         i.mappedHistory.Write()[d.Calendar().LastHistoricPeriod()] = 1.0; // never added to 48
       },
       48, 48},
  };
  for (const ImageCase& row : cases) {
    // Each row gets its own document, so the flags and options of one row cannot leak into the
    // next.
    auto doc = ReadProject();
    const int east = Group(*doc, "EAST");
    const int bolt = Member(*doc, east, "BOLT");
    // Stops before the index is used, as Member returns -1 when it finds nothing.
    ASSERT_GE(bolt, 0);
    row.change(*doc, *doc->GetItem(bolt), *doc->GetItem(east));
    EXPECT_EQ(GetNavigatorImage(*doc, bolt, true), row.item) << row.what;
    EXPECT_EQ(GetNavigatorImage(*doc, east, true), row.group) << row.what;
  }
}

TEST_F(NavigatorLabelsTest, HelpersAreSetAsideAndKeepTheirDocumentWideIndex) {
  auto doc = ReadProject();
  InputItemRecord record;
  record.nYear = 2020;
  record.nPeriod = 1;
  record.nKind = 2;
  record.values = {{1, 1.0}};
  // The index returned counts within the helper hierarchy.
  const int price = doc->HelperHierarchy().AddHelperItem(record, "PRICE", true);
  // The tree is emptied so that the refresh builds it anew with the helper that was added after
  // the read.
  doc->Views().Navigator().DeleteAll();
  RefreshNavigator(*doc);
  // The last argument is false for a helper, which is then named by its own index without the main
  // item count.
  EXPECT_EQ(GetNavigatorImage(*doc, price, false), kImageSetAside);
  const CItem& helper = *doc->HelperHierarchy().GetItem(price);
  ASSERT_NE(helper.hNavigatorItem, 0u);
  // The registry counts across both hierarchies: helper index 0 would be stored as the number of
  // main items.
  EXPECT_EQ(doc->Views().Navigator().registry.ItemIndex(helper.hNavigatorItem),
            doc->GetMainItemCount() + price);
  EXPECT_EQ(doc->Views().Navigator().Find(helper.hNavigatorItem)->image, kImageSetAside);
}

TEST_F(NavigatorLabelsTest, AnExpandedGroupWithoutForecastsShowsImagesTwoAndThree) {
  auto doc = ReadProject();
  const int east = Group(*doc, "EAST");
  // The group is expanded before the relabel, because the image is chosen when the label is
  // refreshed.
  doc->Views().Navigator().Expand(doc->GetItem(east)->hNavigatorItem, true);
  RefreshItemLabel(*doc, east, true);
  EXPECT_EQ(Entry(*doc, east).image, 2);
  // The selected image is the one after the plain image, so 2 goes with 3.
  EXPECT_EQ(Entry(*doc, east).selectedImage, 3);
  EXPECT_EQ(Entry(*doc, east).data, east);
}

TEST_F(NavigatorLabelsTest, AncestorsAreRefreshedInAscendingOrder) {
  auto doc = ReadProject();
  const int west = Group(*doc, "WEST");
  const int bolt = Member(*doc, west, "BOLT");
  std::vector<NavigatorHandle> expected;
  // Climbs from the item through nParent until a negative index ends the chain. Inserting at the
  // front turns the order round, so the topmost ancestor comes first.
  for (int at = bolt; at >= 0; at = doc->GetItem(at)->nParent)
    expected.insert(expected.begin(), doc->GetItem(at)->hNavigatorItem);
  // Reading the project may have drawn entries already; only redraws made from here on should
  // count.
  doc->Views().Navigator().redrawn.clear();
  RefreshItemLabelWithAncestors(*doc, bolt);
  EXPECT_EQ(doc->Views().Navigator().redrawn, expected);
  // At least the item and its group must be in the chain, otherwise the comparison of the order
  // would prove nothing.
  EXPECT_GE(expected.size(), 2u);

  doc->Views().Navigator().redrawn.clear();
  doc->Views().SetNavigatorUpdatesSuppressed(true);
  RefreshItemLabelWithAncestors(*doc, bolt);
  RefreshItemLabels(*doc);
  EXPECT_TRUE(doc->Views().Navigator().redrawn.empty()) << "suppressed updates draw nothing";
}

TEST_F(NavigatorLabelsTest, DetailTextsFollowTheDisplaySwitches) {
  auto doc = ReadProject();
  const int east = Group(*doc, "EAST");
  const int bolt = Member(*doc, east, "BOLT");
  const NavigatorHandle handle = doc->GetItem(bolt)->hNavigatorItem;
  EXPECT_EQ(doc->Views().Navigator().registry.Detail(handle), "BOLT bolts ")
      << "name and description at the start";
  // Name and description are switched off here, and the texts are then rebuilt by the refresh
  // below.
  doc->Views().Navigator().display.name = false;
  doc->Views().Navigator().display.description = false;
  RefreshNavigatorDetails(*doc);
  EXPECT_EQ(doc->Views().Navigator().registry.Detail(handle), "") << "every switch off: an empty text";
  // Counts the main items that have an entry, a handle of 0 meaning none. Empty texts still count
  // as details, so the total must match even with the switches off.
  std::size_t shown = 0;
  for (int i = 0; i < doc->GetMainItemCount(); ++i) shown += doc->GetItem(i)->hNavigatorItem != 0 ? 1 : 0;
  EXPECT_EQ(static_cast<std::size_t>(doc->Views().Navigator().registry.DetailCount()), shown)
      << "one text for every entry of a main item";

  doc->Views().Navigator().display.name = true;
  doc->Views().Navigator().display.description = true;
  RefreshNavigatorDetails(*doc);
  EXPECT_EQ(doc->Views().Navigator().registry.Detail(handle), "BOLT bolts ");

  doc->Views().Navigator().display = {false, false, true, false, false}; // the modifiers alone
  // The schedule is set before the relabel, which writes it into the detail text.
  doc->GetItem(bolt)->SetEventSchedule("PROMO");
  RefreshItemLabel(*doc, bolt, true); // the modifiers switch refreshes the detail with the label
  // Only the event part is looked for, which leaves any other modifiers in the text free to vary.
  EXPECT_NE(doc->Views().Navigator().registry.Detail(handle).find("EVENT=PROMO"), std::string::npos)
      << doc->Views().Navigator().registry.Detail(handle);
}

// Only the window's navigator search reads the detail texts: a run without windows keeps none,
// while the tree keeps its entries and labels.
TEST_F(NavigatorLabelsTest, ARunWithoutWindowsMakesNoDetailTexts) {
  auto doc = ReadProject();
  const int bolt = Member(*doc, Group(*doc, "EAST"), "BOLT");
  const NavigatorHandle handle = doc->GetItem(bolt)->hNavigatorItem;
  ASSERT_EQ(doc->Views().Navigator().registry.Detail(handle), "BOLT bolts ");
  // A copy, not a reference, so the comparison further down is with the label as it was before the
  // mode changed.
  const std::string label = Entry(*doc, bolt).label;

  doc->RunSession().SetMode(RunMode::Batch);
  // In batch mode the refresh also drops the texts made earlier: the count goes to 0 although this
  // entry had one.
  RefreshNavigatorDetails(*doc);
  EXPECT_EQ(doc->Views().Navigator().registry.DetailCount(), 0);
  EXPECT_FALSE(doc->Views().Navigator().registry.HasDetail(handle));
  RefreshItemLabel(*doc, bolt, true);
  EXPECT_FALSE(doc->Views().Navigator().registry.HasDetail(handle)) << "a relabel makes none either";
  ASSERT_NE(doc->Views().Navigator().Find(handle), nullptr);
  EXPECT_EQ(doc->Views().Navigator().Find(handle)->label, label);

  // Back in interactive mode the same refresh makes the texts again, so nothing is lost for good.
  doc->RunSession().SetMode(RunMode::Interactive);
  RefreshNavigatorDetails(*doc);
  EXPECT_EQ(doc->Views().Navigator().registry.Detail(handle), "BOLT bolts ");
}

TEST_F(NavigatorLabelsTest, CommandRefreshesEveryLabel) {
  auto doc = ReadProject();
  const int east = Group(*doc, "EAST");
  const int bolt = Member(*doc, east, "BOLT");
  doc->AssignProjectState(kStateForecastMade);
  // Setting the flag redraws nothing, so the entry keeps image 0 until the command runs.
  doc->GetItem(bolt)->bOverridesEdited = true;
  EXPECT_EQ(Entry(*doc, bolt).image, 0) << "drawn before the change";
  OnRefreshNavigator(*doc); // command 3598
  EXPECT_EQ(Entry(*doc, bolt).image, kImageOverridesEdited);
  EXPECT_EQ(Entry(*doc, bolt).selectedImage, kImageOverridesEdited + 1);
  EXPECT_EQ(ID_REFRESH_NAVIGATOR, 3598);
}

} // namespace
} // namespace vantrel::testing
