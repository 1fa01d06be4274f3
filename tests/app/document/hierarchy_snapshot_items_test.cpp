// The snapshot's item side over two collections: main items and helper series written and
// read back, with the tree rebuilt; the old layouts refused.

#include "app/document/hierarchy_snapshot_items.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/document/script_doc.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

// Writes two hierarchies, main items and helpers, into one archive and reads them back into two
// others. The bool passed to StoreItems() and LoadItems() picks the collection, and the tree is
// rebuilt once both are loaded. The base fixture supplies the source hierarchy, the document and
// the shell that all of them share.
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
  // The archive is one run of bytes, so the reader has to ask for the collections in the order
  // they were written, main items first and helpers second.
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
  // The neighbouring item still has its built value, 5 + 1 = 6.0, so the 42.0 went to the right
  // item.
  EXPECT_EQ(mainCopy.GetItem(1)->series[kSeriesHistory]->GetData()[5], 6.0);
  ASSERT_EQ(helpersCopy.Count(), 1);
  EXPECT_EQ(helpersCopy.GetItem(0)->line.szName, "PRICE");
}

TEST_F(HierarchySnapshotItemsTest, OldLayoutsAreRefusedNotReadHalf) {
  HierarchySnapshotItems items(hierarchy, helpers);
  platform::ArchiveWriter writer;
  writer.WriteInt32(0);
  platform::ArchiveReader reader(writer.Bytes());
  // The refusal is an exception, so a caller can't take a partly read old layout for a loaded
  // project.
  EXPECT_THROW(items.LoadScriptLines(reader, kOldestSnapshotVersion), std::runtime_error);
  EXPECT_THROW(items.SplitHelpersFromMain(), std::runtime_error);
}

} // namespace
} // namespace vantrel::testing_support
