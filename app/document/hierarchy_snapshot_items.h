// The item side of the project snapshot over two item collections: the main items and the
// helper series. Each collection writes and reads its own item sequence; the rebuild links
// parents, child lists and item paths again.
//
// Snapshots of version 50 (script lines) and 51 to 102 (helper series kept inside the main
// collection) need a script-line reader and a helper split the collection does not offer:
// they are refused with a clear error instead of being read half.
#pragma once

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/snapshot_file.h"

namespace vantrel {

class HierarchySnapshotItems : public SnapshotItemSerializer {
 public:
  HierarchySnapshotItems(CItemHierarchy& main, CItemHierarchy& helpers) : main_(main), helpers_(helpers) {}

  void StoreItems(platform::ArchiveWriter& archive, bool helpers) override;
  // Empties the collection, then reads it; the items' unit factors and filter values are
  // dropped, the snapshot's path-keyed tables being the ones that count.
  void LoadItems(platform::ArchiveReader& archive, bool helpers, int version) override;
  void LoadScriptLines(platform::ArchiveReader& archive, int version) override;
  void SplitHelpersFromMain() override;
  void RebuildAfterLoad(int version) override;

 private:
  CItemHierarchy& main_;
  CItemHierarchy& helpers_;
};

} // namespace vantrel
