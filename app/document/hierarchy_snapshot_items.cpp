/*
 * Writes and reads either item collection, chosen by the helpers flag, and reports failures by
 * throwing. Loading leaves the tree links to RebuildAfterLoad, which has to run once both
 * collections are read.
 */
#include "app/document/hierarchy_snapshot_items.h"

#include <stdexcept>
#include <string>

namespace vantrel {

namespace {

[[noreturn]] void RefuseOldLayout(int version) {
  throw std::runtime_error("snapshot version " + std::to_string(version) +
                           " keeps its items in a layout this program cannot read");
}

void Relink(CItemHierarchy& collection) {
  // A nonzero result stops here, before child lists and paths are built on broken parent links.
  if (collection.LinkGroupParents() != 0) throw std::runtime_error("snapshot items form no valid tree");
  collection.RebuildChildLists();
  collection.RebuildItemPaths(true);
  collection.RefreshPathItemMap();
}

} // namespace

void HierarchySnapshotItems::StoreItems(platform::ArchiveWriter& archive, bool helpers) {
  (helpers ? helpers_ : main_).Serialize(archive);
}

void HierarchySnapshotItems::LoadItems(platform::ArchiveReader& archive, bool helpers, int version) {
  CItemHierarchy& collection = helpers ? helpers_ : main_;
  // The previous items go first, so a read that throws afterwards cannot bring them back.
  collection.RemoveAll(true);
  collection.Serialize(archive, version, false);
}

void HierarchySnapshotItems::LoadScriptLines(platform::ArchiveReader&, int version) {
  RefuseOldLayout(version);
}

// Reached for versions 51 to 102 only, after their main items were read.
void HierarchySnapshotItems::SplitHelpersFromMain() {
  // No version is passed in, so the message names the last one before the helper collection, even
  // for an older snapshot.
  RefuseOldLayout(kFirstVersionWithHelperCollection - 1);
}

void HierarchySnapshotItems::RebuildAfterLoad(int) {
  Relink(main_);
  Relink(helpers_);
}

} // namespace vantrel
