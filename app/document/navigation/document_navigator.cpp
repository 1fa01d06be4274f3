// The navigator tree: before data is read the project's data-source lines, afterwards the
// item hierarchy (groups with their children) followed by the helper series. The shape
// of the tree (expanded groups, first visible entry, selection) survives a rebuild by the
// items' paths, so groups stay open even when items were inserted before them.
#include "app/document/navigation/document_navigator.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/navigation/navigator_labels.h"

namespace vantrel {
namespace {

// An active end item or group, or a helper or row series: shown as an entry of the tree.
bool IsDisplayable(const CItem& item) {
  const int kind = item.line.nKind;
  return (item.bDefined && (kind == kLineItem || kind == kLineGroup)) || IsNonForecastKind(kind);
}

bool IsActiveGroup(const CItem& item) { return item.bDefined && item.line.nKind == kLineGroup; }

// The index of the group's matching active group end (nested groups skipped); -1 when
// there is none or the collection has no hierarchy.
int FindGroupEnd(ItemCollection& items, int group) {
  const CItemHierarchy* hierarchy = items.GetHierarchy();
  return hierarchy == nullptr ? -1 : hierarchy->FindGroupEnd(group);
}

NavigatorHandle ParentOf(const NavigatorTree& tree, NavigatorHandle handle) {
  const NavigatorEntry* entry = tree.Find(handle);
  return entry == nullptr ? kNavigatorRoot : entry->parent;
}

// The description with the attribute lines when the item has a description, else its name.
std::string TooltipOf(ItemCollection& items, int index, const CItem& item) {
  if (item.strDescription.empty()) return item.line.szName;
  const CItemHierarchy* hierarchy = items.GetHierarchy();
  return hierarchy == nullptr ? item.strDescription : hierarchy->GetItemTooltip(index);
}

} // namespace

int FillNavigatorTree(CScriptDoc& doc, bool clearOnly) {
  if (doc.IsQuiet()) return 0;
  doc.Views().SetNavigatorRebuilding(true);
  doc.Views().Navigator().DeleteAll();
  doc.Views().SetNavigatorRebuilding(false);
  doc.Views().Navigator().redraw = false;
  doc.Views().Navigator().registry.ClearNavigatorItems();
  const int descriptionSlot = FindDescriptionAttribute(doc);
  if (clearOnly) {
    doc.Views().Navigator().companionList.clear();
    doc.Views().Navigator().DeleteAll();
    doc.Views().Navigator().enabled = false;
    doc.Views().Navigator().redraw = true;
    return 1;
  }
  doc.Views().Navigator().enabled = true;
  const bool plainLabels = doc.Options().ShowScriptDetail == 0 || doc.HierarchyEditing().ForecastsLocked();
  NavigatorHandle parent = kNavigatorRoot;
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0) {
    const std::vector<CScriptDoc::SourceLine>& lines = doc.ReadState().SourceLines();
    for (std::size_t b = 0; b < lines.size(); ++b) {
      const CScriptDoc::SourceLine& line = lines[b];
      if (!line.shown) continue;
      if (line.kind == 4) {
        parent = ParentOf(doc.Views().Navigator(), parent);
        continue;
      }
      const NavigatorHandle handle =
          doc.Views().Navigator().Insert(parent, line.text, 0, 1, static_cast<std::int64_t>(b));
      doc.Views().Navigator().registry.RegisterNavigatorItem(
          handle, line.text, !doc.RunSession().ShowsWindows() || line.kind == 3 ? line.text : line.sourcePath,
          static_cast<int>(b));
      if (line.kind == 3) parent = handle;
    }
  } else {
    const int lastShown = doc.Calendar().periodsPerYear * doc.Calendar().lastYear +
                          doc.Calendar().lastPeriod - doc.Calendar().Holdout + 1;
    ItemCollection& mains = doc.MainItems();
    for (int i = 0; i < mains.GetItemCount(); ++i) {
      CItem* item = mains.GetItemAt(i);
      if (item == nullptr) continue;
      item->hNavigatorItem = 0;
      const bool endOrGroup = item->line.nKind == kLineItem || item->line.nKind == kLineGroup;
      const int discontinued = mains.GetDiscontinuePeriod(i);
      if (doc.Options().InclDiscItemsNav == 0 && item->bDefined && endOrGroup && discontinued > 0 &&
          discontinued < lastShown) {
        if (item->line.nKind == kLineGroup) {
          const int end = FindGroupEnd(mains, i);
          for (int k = i + 1; k <= end; ++k) {
            if (CItem* hidden = mains.GetItemAt(k)) hidden->hNavigatorItem = 0;
          }
          if (end >= 0) i = end;
        }
        continue;
      }
      if (!IsDisplayable(*item)) {
        parent = ParentOf(doc.Views().Navigator(), parent);
        continue;
      }
      const std::string label = item->GetNavigatorText(descriptionSlot);
      const int image = GetNavigatorImage(doc, i, true);
      item->hNavigatorItem = doc.Views().Navigator().Insert(parent, label, image, image + 1, i);
      if (doc.RunSession().ShowsWindows())
        doc.Views().Navigator().registry.RegisterNavigatorItem(item->hNavigatorItem, label,
                                                               TooltipOf(mains, i, *item), i);
      if (IsActiveGroup(*item)) parent = item->hNavigatorItem;
    }
    ItemCollection& helpers = doc.HelperItems();
    for (int i = 0; i < helpers.GetItemCount(); ++i) {
      CItem* item = helpers.GetItemAt(i);
      if (item == nullptr) continue;
      item->hNavigatorItem = 0;
      if (!IsDisplayable(*item)) {
        parent = ParentOf(doc.Views().Navigator(), parent);
        continue;
      }
      const std::string label = plainLabels ? item->line.szName : item->line.FormatLineText(false);
      const int image = GetNavigatorImage(doc, i, false);
      item->hNavigatorItem =
          doc.Views().Navigator().Insert(parent, label, image, image + 1, mains.GetItemCount() + i);
      doc.Views().Navigator().registry.RegisterNavigatorItem(
          item->hNavigatorItem, label, TooltipOf(helpers, i, *item), mains.GetItemCount() + i);
      if (IsActiveGroup(*item)) parent = item->hNavigatorItem;
    }
  }
  doc.Views().Navigator().barCaption.clear();
  RefreshNavigatorDetails(doc);
  doc.Views().Navigator().redraw = true;
  return 0;
}

bool SaveNavigatorState(CScriptDoc& doc, NavigatorState& state) {
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0) return false;
  if (const CItem* active = doc.GetItem(doc.GetActiveIndex())) state.activePath = active->GetLevelKeys();
  NavigatorHandle first = kNavigatorRoot;
  if (!doc.IsQuiet()) {
    if (doc.Views().Navigator().Empty()) return true;
    first = doc.Views().Navigator().FirstVisible();
  }
  ItemCollection& mains = doc.MainItems();
  for (int i = 0; i < mains.GetItemCount(); ++i) {
    const CItem* item = mains.GetItemAt(i);
    if (item == nullptr || !IsDisplayable(*item)) continue;
    if (first != kNavigatorRoot && item->hNavigatorItem == first)
      state.firstVisiblePath = item->GetLevelKeys();
    if (IsActiveGroup(*item) && item->bExpanded) state.expanded.insert(item->GetLevelKeys());
  }
  if (doc.GetHelperItemCount() >= 3) {
    const CItem* helper = doc.HelperItems().GetItemAt(0);
    if (helper != nullptr && helper->bExpanded) state.expanded.insert(helper->GetLevelKeys());
  }
  return !state.activePath.empty() || !state.firstVisiblePath.empty() || !state.expanded.empty();
}

namespace {

// Expanded exactly for the active groups with a tree entry whose path is in the set.
void ApplyExpandedSet(ItemCollection& items, const std::set<std::vector<std::string>>& expanded) {
  for (int i = 0; i < items.GetItemCount(); ++i) {
    CItem* item = items.GetItemAt(i);
    if (item == nullptr) continue;
    item->bExpanded =
        IsActiveGroup(*item) && item->hNavigatorItem != 0 && expanded.contains(item->GetLevelKeys());
  }
}

} // namespace

int RestoreNavigatorState(CScriptDoc& doc, const NavigatorState& state) {
  if (!state.expanded.empty()) {
    ApplyExpandedSet(doc.MainItems(), state.expanded);
    ApplyExpandedSet(doc.HelperItems(), state.expanded);
  }
  if (!doc.IsQuiet()) {
    ApplyExpandState(doc);
    if (!state.firstVisiblePath.empty()) {
      if (const CItem* item = doc.GetItem(doc.MainItems().FindItemByPath(state.firstVisiblePath));
          item != nullptr && item->hNavigatorItem != 0) {
        doc.Views().Navigator().EnsureVisible(item->hNavigatorItem);
      }
    }
  }
  if (state.activePath.empty()) return -1;
  return std::max(doc.MainItems().FindItemByPath(state.activePath), 0);
}

void ReadExpandStateFromTree(CScriptDoc& doc) {
  ItemCollection& mains = doc.MainItems();
  for (int i = 0; i < mains.GetItemCount(); ++i) {
    CItem* item = mains.GetItemAt(i);
    if (item != nullptr && IsDisplayable(*item))
      item->bExpanded = doc.Views().Navigator().IsExpanded(item->hNavigatorItem);
  }
}

void ApplyExpandState(CScriptDoc& doc) {
  ItemCollection& mains = doc.MainItems();
  for (int i = 0; i < mains.GetItemCount(); ++i) {
    const CItem* item = mains.GetItemAt(i);
    if (item != nullptr && IsDisplayable(*item))
      doc.Views().Navigator().Expand(item->hNavigatorItem, item->bExpanded);
  }
}

int RefreshNavigator(CScriptDoc& doc) {
  if (doc.IsQuiet()) return 0;
  ReadExpandStateFromTree(doc);
  NavigatorState state;
  if (SaveNavigatorState(doc, state)) {
    doc.Views().Navigator().redraw = false;
    FillNavigatorTree(doc, false);
    ApplyExpandedSet(doc.MainItems(), state.expanded);
    ApplyExpandedSet(doc.HelperItems(), state.expanded);
    ApplyExpandState(doc);
    if (const CItem* item = doc.GetItem(doc.MainItems().FindItemByPath(state.firstVisiblePath));
        !state.firstVisiblePath.empty() && item != nullptr) {
      doc.Views().Navigator().EnsureVisible(item->hNavigatorItem);
    }
    if (!state.activePath.empty()) {
      doc.Services().dispatcher->Post(
          {kMsgSelectItem, 1, std::max(doc.MainItems().FindItemByPath(state.activePath), 0)});
    }
    doc.Views().Navigator().redraw = true;
  } else {
    FillNavigatorTree(doc, false);
  }
  RefreshItemLabels(doc);
  return 1;
}

void RebuildNavigatorForActiveItem(CScriptDoc& doc) {
  if (doc.IsQuiet()) return;
  const int remembered = doc.GetActiveIndex();
  NavigatorState state;
  SaveNavigatorState(doc, state);
  FillNavigatorTree(doc, false);
  if (const CItem* active = doc.GetItem(remembered); active != nullptr && active->hNavigatorItem == 0) {
    if (state.firstVisiblePath == state.activePath) state.firstVisiblePath.clear();
    state.activePath.clear();
  }
  ApplyExpandedSet(doc.MainItems(), state.expanded);
  ApplyExpandedSet(doc.HelperItems(), state.expanded);
  ApplyExpandState(doc);
  if (const CItem* item = doc.GetItem(doc.MainItems().FindItemByPath(state.firstVisiblePath));
      !state.firstVisiblePath.empty() && item != nullptr) {
    doc.Views().Navigator().EnsureVisible(item->hNavigatorItem);
  }
  if (!state.activePath.empty()) return;
  const auto shown = [&doc](int index) {
    const CItem* item = doc.MainItems().GetItemAt(index);
    return item != nullptr && item->hNavigatorItem != 0;
  };
  int found = -1;
  for (int i = std::min(remembered, doc.GetMainItemCount() - 1); i >= 1 && found < 0; --i) {
    if (shown(i)) found = i;
  }
  for (int i = std::max(remembered, 0); i < doc.GetMainItemCount() && found < 0; ++i) {
    if (shown(i)) found = i;
  }
  if (found < 0) return;
  doc.Views().Navigator().Select(doc.MainItems().GetItemAt(found)->hNavigatorItem);
  NavigateToItem(doc, found);
}

} // namespace vantrel
