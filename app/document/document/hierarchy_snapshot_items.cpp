/*
 * Stores and loads the two item collections of a project snapshot and turns the item sequences
 * read from it back into a linked hierarchy. LoadItems fills one collection per call.
 * SplitHelpersFromMain then cuts the helper part off a combined main collection, and
 * RebuildAfterLoad derives everything else from the items, so it has to come last. The methods
 * share both collections by reference and a document pointer that may be null; without it the
 * calendar, state and option steps are skipped.
 */
#include "app/document/document/hierarchy_snapshot_items.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/hierarchy/hierarchy_input_keys.h"
#include "app/core/items/item.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/system/worker_threads.h"

namespace vantrel {
namespace {

[[noreturn]] void RefuseOldLayout(int version) {
  throw std::runtime_error("snapshot version " + std::to_string(version) +
                           " keeps its items in a layout this program cannot read");
}

// The parent links come first because paths and child lists are derived from them. A non-zero
// result throws before either is rebuilt, so no caller goes on with a broken tree.
void Relink(CItemHierarchy& collection) {
  if (collection.LinkGroupParents() != 0) throw std::runtime_error("snapshot items form no valid tree");
  collection.RebuildItemPaths(true);
  collection.RebuildChildLists();
}

bool IsForecastable(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) &&
         item.nExclusion == 0;
}

// Items of a loaded forecast whose forecast is pending must be reconciled again, together
// with every item they affect.
void MarkPendingItemsForReconcile(CItemHierarchy& items) {
  // Scopes of different pending items can overlap, for example at a shared parent group; the set
  // keeps each index once.
  std::set<int> affected;
  for (int i = 0; i < items.Count(); ++i) {
    const CItem& item = *items.GetItem(i);
    if (IsForecastable(item) && item.bForecastPending)
      items.CollectReconcileScopeByGroupFlags(i, affected, true);
  }
  items.MarkItemsDirty(affected);
}

} // namespace

int FillGroupCalendars(CItemHierarchy& items) {
  int ppy = 0;
  int ppc = 0;
  int changed = 0;
  // The direction matters. For the sequence group A, item (12, 1), group B, item (4, 1), the walk
  // takes 4 and 1 from the last item, gives them to B, ignores the 12 because a value is already
  // held, and gives 4 and 1 to A as well.
  for (int i = items.Count() - 1; i >= 0; --i) {
    CItem& item = *items.GetItem(i);
    if (!item.bDefined) continue;
    if (item.line.nKind == kLineItem) {
      // The two values are taken independently, so they may come from different items when one
      // item lacks either of them.
      if (ppy == 0) ppy = item.nPpy;
      if (ppc == 0) ppc = item.nPpc;
    } else if (item.line.nKind == kLineGroup && ppy != 0 && ppc != 0) {
      bool filled = false;
      if (item.nPpy == 0) {
        item.nPpy = ppy;
        filled = true;
      }
      if (item.nPpc == 0) {
        item.nPpc = ppc;
        filled = true;
      }
      // A group that lacked both values still counts once.
      if (filled) ++changed;
    }
  }
  return changed;
}

void HierarchySnapshotItems::StoreItems(platform::ArchiveWriter& archive, bool helpers) {
  const bool multiThread = document_ != nullptr && document_->Options().UseMultiThread != 0;
  (helpers ? helpers_ : main_).Serialize(archive, nullptr, platform::WorkerThreadCount(multiThread));
}

void HierarchySnapshotItems::LoadItems(platform::ArchiveReader& archive, bool helpers, int version) {
  CItemHierarchy& collection = helpers ? helpers_ : main_;
  collection.RemoveAll(true);
  // The items' definition values count only while the project has ancillary types.
  const bool keepAncillary = document_ != nullptr && document_->Definition().HasAncillaryTypes();
  collection.Serialize(archive, version, keepAncillary);
}

// Throws on every call and leaves the archive unread.
void HierarchySnapshotItems::LoadScriptLines(platform::ArchiveReader&, int version) {
  RefuseOldLayout(version);
}

void HierarchySnapshotItems::SplitHelpersFromMain() {
  // The helper root is looked up by path below, so the links, paths and path map must first match
  // the items just read.
  Relink(main_);
  main_.RefreshPathItemMap();
  helpers_.RemoveAll(true);
  ItemPath root;
  const int start = main_.FindItemByPath(main_.GetHelperRootPath(root));
  // Not found and position 0 both end here: the main collection stays whole and the helper
  // collection stays empty.
  if (start <= 0) return;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  ItemDocumentContext* helperContext = nullptr;
  if (document_ != nullptr) {
    periodsPerYear = document_->Calendar().periodsPerYear;
    periodsPerCycle = GetPeriodsPerCycle(*document_);
    // If the helper collection is of another type the cast gives null, and the moved items keep
    // the context they already have.
    if (auto* collection = dynamic_cast<HierarchyItemCollection*>(&document_->HelperItems())) {
      helperContext = &collection->ItemContext();
    }
  }
  // Takes ownership of the items out of the collection so that each can be moved to its new owner.
  // With 8 items and a start of 5, items 0 to 4 go back to the main collection and 5 to 7 become
  // helpers 0 to 2.
  std::vector<std::unique_ptr<CItem>> items = main_.RemoveAll(false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (static_cast<int>(i) < start) {
      main_.AppendItem(std::move(items[i]));
      continue;
    }
    CItem& helper = helpers_.AppendItem(std::move(items[i]));
    // Zero means that the project gives no value; the helper then keeps the one it was read with.
    if (periodsPerYear != 0) helper.nPpy = periodsPerYear;
    if (periodsPerCycle != 0) helper.nPpc = periodsPerCycle;
    if (helperContext != nullptr) helper.pDoc = helperContext;
  }
  // Only the shortened main collection is linked again here; the helpers get their links in
  // RebuildAfterLoad.
  Relink(main_);
}

void HierarchySnapshotItems::RebuildAfterLoad(int) {
  // The input keys below are derived from the item paths, so the paths have to be rebuilt before
  // them.
  Relink(main_);
  // The snapshot keeps the tree, not the end items' input keys: they come from the paths in
  // the project's level order, so that a level-order change still finds every item's groups.
  DeriveInputKeys(main_,
                  document_ != nullptr ? document_->ProjectSettings().AttributeMaps : std::vector<int>{});
  FillGroupCalendars(main_);
  main_.ResetMaxDepth();
  if (document_ != nullptr) document_->HierarchyEditing().RecordDepth(main_.GetMaxDepth());
  main_.UpdateInactiveItems();
  Relink(helpers_);
  main_.RefreshPathItemMap();
  helpers_.RefreshPathItemMap();
  main_.CacheDiscontinuePeriods();
  main_.SetExportPending(true);
  if (document_ != nullptr && document_->GetProjectState() >= kStateForecastMade) {
    // The old marks are cleared before new ones are set, so that the clearing cannot undo the
    // marking. With automatic recalculation on, nothing is marked here.
    main_.ClearReconcileMarks();
    if (document_->Options().AutoRecalc == 0) MarkPendingItemsForReconcile(main_);
  }
}

} // namespace vantrel
