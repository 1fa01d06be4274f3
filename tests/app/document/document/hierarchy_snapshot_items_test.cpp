// The snapshot's item side over two collections: main items and helper series written and
// read back, with the tree rebuilt; the old layouts refused.

#include "app/document/document/hierarchy_snapshot_items.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/core/series/variable.h"
#include "app/document/document/state/document_save_state.h"
#include "app/document/storage/snapshot_file.h"
#include "platform/strings/string_table.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

class HierarchySnapshotItemsTest : public HierarchyTest {
 protected:
  CItemHierarchy helpers{&doc, &shell};
  CItemHierarchy mainCopy{&doc, &shell};
  CItemHierarchy helpersCopy{&doc, &shell};
};

TEST_F(HierarchySnapshotItemsTest, MainItemsAndHelpersComeBackWithTheirTree) {
  Build({"_GROUP=G", "A", "B", "_END", "C"}, 6);
  Item(2).series[kSeriesHistory]->GetData()[5] = 42.0;
  helpers.AppendLine("PRICE");
  ASSERT_EQ(helpers.LinkGroupParents(), 0);

  HierarchySnapshotItems source(hierarchy, helpers);
  platform::ArchiveWriter writer;
  source.StoreItems(writer, false);
  source.StoreItems(writer, true);

  // Whatever the targets held before is replaced.
  mainCopy.AppendLine("OLD1");
  mainCopy.AppendLine("OLD2");
  HierarchySnapshotItems target(mainCopy, helpersCopy);
  platform::ArchiveReader reader(writer.Bytes());
  target.LoadItems(reader, false, kSnapshotVersion);
  target.LoadItems(reader, true, kSnapshotVersion);
  target.RebuildAfterLoad(kSnapshotVersion);

  ASSERT_EQ(mainCopy.Count(), hierarchy.Count());
  for (int i = 0; i < hierarchy.Count(); ++i) {
    EXPECT_EQ(mainCopy.GetItem(i)->line.szName, hierarchy.GetItem(i)->line.szName) << i;
    EXPECT_EQ(mainCopy.GetItem(i)->nParent, hierarchy.GetItem(i)->nParent) << i;
  }
  EXPECT_EQ(mainCopy.GetItem(1)->nParent, 0); // A under G
  EXPECT_EQ(mainCopy.GetItem(2)->series[kSeriesHistory]->GetData()[5], 42.0);
  EXPECT_EQ(mainCopy.GetItem(1)->series[kSeriesHistory]->GetData()[5], 6.0);
  ASSERT_EQ(helpersCopy.Count(), 1);
  EXPECT_EQ(helpersCopy.GetItem(0)->line.szName, "PRICE");
}

TEST_F(HierarchySnapshotItemsTest, ScriptLineSnapshotsAreRefusedNotReadHalf) {
  HierarchySnapshotItems items(hierarchy, helpers);
  platform::ArchiveWriter writer;
  writer.WriteInt32(0);
  platform::ArchiveReader reader(writer.Bytes());
  EXPECT_THROW(items.LoadScriptLines(reader, kOldestSnapshotVersion), std::runtime_error);
}

// Old snapshots keep the helper series behind their group header in the main collection.
TEST_F(HierarchySnapshotItemsTest, HelpersKeptInTheMainCollectionAreSplitOff) {
  Build({"_GROUP=G", "A", "_END", "_GROUP=H", "PRICE", "RAIN", "_END"}, 6);
  // The item reader names the header of the helper series so.
  hierarchy.GetItem(3)->line.szName = platform::GetResourceString(kStrHelpersGroup);
  helpers.AppendLine("STALE");
  HierarchySnapshotItems items(hierarchy, helpers);
  items.SplitHelpersFromMain();
  ASSERT_EQ(hierarchy.Count(), 3);
  EXPECT_EQ(hierarchy.GetItem(1)->line.szName, "A");
  ASSERT_EQ(helpers.Count(), 4);
  EXPECT_EQ(helpers.GetItem(1)->line.szName, "PRICE");
  EXPECT_EQ(helpers.GetItem(2)->line.szName, "RAIN");
  items.RebuildAfterLoad(kFirstVersionWithHelperCollection - 1);
  EXPECT_EQ(helpers.GetItem(2)->nParent, 0);
}

TEST_F(HierarchySnapshotItemsTest, WithoutAHelpersGroupNothingMoves) {
  Build({"A", "B"}, 6);
  HierarchySnapshotItems items(hierarchy, helpers);
  items.SplitHelpersFromMain();
  EXPECT_EQ(hierarchy.Count(), 2);
  EXPECT_EQ(helpers.Count(), 0);
}

// Walking from the end: the first end item met gives 12 per year, the next one 4 per cycle.
// Groups met after both are known get what they lack; G3 stands after every end item.
TEST_F(HierarchySnapshotItemsTest, GroupsTakeTheCalendarOfTheEndItemsAfterThem) {
  Build({"_GROUP=G1", "_GROUP=G2", "A", "B", "_END", "_END", "_GROUP=G3", "_END"}, 6);
  const auto set = [this](int index, int ppy, int ppc) {
    hierarchy.GetItem(index)->nPpy = ppy;
    hierarchy.GetItem(index)->nPpc = ppc;
  };
  set(0, 0, 0);  // G1
  set(1, 0, 7);  // G2 keeps its own cycle
  set(2, 0, 4);  // A
  set(3, 12, 0); // B
  set(6, 0, 0);  // G3
  EXPECT_EQ(FillGroupCalendars(hierarchy), 2);
  EXPECT_EQ(hierarchy.GetItem(0)->nPpy, 12);
  EXPECT_EQ(hierarchy.GetItem(0)->nPpc, 4);
  EXPECT_EQ(hierarchy.GetItem(1)->nPpy, 12);
  EXPECT_EQ(hierarchy.GetItem(1)->nPpc, 7);
  EXPECT_EQ(hierarchy.GetItem(6)->nPpy, 0);
  EXPECT_EQ(hierarchy.GetItem(6)->nPpc, 0);
}

} // namespace
} // namespace vantrel::testing_support
