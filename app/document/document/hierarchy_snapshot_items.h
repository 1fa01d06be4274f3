// The item side of the project snapshot over two item collections: the main items and the
// helper series. Each collection writes and reads its own item sequence; the rebuild after
// loading links parents, child lists, item paths and path maps again and restores the
// marks the document keeps on its items.
//
// Snapshots of versions 51 to 102 keep the helper series behind their group header in the
// main collection: they are split off after reading. Version 50 snapshots hold script lines
// instead of items; building items from script lines belongs to the read-data pipeline, so
// they are refused with a clear error instead of being read half.
#pragma once

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/state/snapshot_items.h"

namespace vantrel {

class CScriptDoc;

class HierarchySnapshotItems : public SnapshotItemWriter, public SnapshotItemReader {
 public:
  // `document` (may be null in tests of the item side alone) gives the calendar for the
  // helper split and the state and options the rebuild reads, and gets the maximum depth.
  HierarchySnapshotItems(CItemHierarchy& main, CItemHierarchy& helpers, CScriptDoc* document = nullptr)
      : main_(main), helpers_(helpers), document_(document) {}

  void StoreItems(platform::ArchiveWriter& archive, bool helpers) override;
  // Empties the collection, then reads it; the items' definition values are dropped when
  // the project has no ancillary types (or no document is given).
  void LoadItems(platform::ArchiveReader& archive, bool helpers, int version) override;
  void LoadScriptLines(platform::ArchiveReader& archive, int version) override;
  // Moves the helpers group and every item after it from the main collection to the
  // emptied helper collection, each with the project's periods per year and per cycle.
  void SplitHelpersFromMain() override;
  void RebuildAfterLoad(int version) override;

 private:
  CItemHierarchy& main_;
  CItemHierarchy& helpers_;
  CScriptDoc* document_;
};

// Walking from the last item to the first, the first non-zero periods per year and per
// cycle of active end items are taken; once both are known, every active group met later
// in the walk gets the value it lacks. The number of groups changed.
int FillGroupCalendars(CItemHierarchy& items);

} // namespace vantrel
