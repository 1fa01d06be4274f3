// Navigator labels, state images and detail texts.
#include "app/document/navigation/navigator_labels.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

// Looks at the kind only; whether the item is defined is tested separately by the callers.
bool IsEndOrGroup(const CItem& item) { return item.line.nKind == kLineItem || item.line.nKind == kLineGroup; }

// The non-forecast kinds are displayable even when `bDefined` is false; end items and groups are
// not.
bool IsDisplayable(const CItem& item) {
  return (item.bDefined && IsEndOrGroup(item)) || IsNonForecastKind(item.line.nKind);
}

// The period after the fitted history: last historic period less the holdout, plus one.
int PeriodAfterFit(const CScriptDoc& doc) { return GetForecastOriginPeriod(doc) + 1; }

// The index counts within the main collection. Without a hierarchy no item counts as discontinued.
bool IsDiscontinuedBefore(CScriptDoc& doc, int index, int period) {
  const CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  return hierarchy != nullptr && hierarchy->IsDiscontinuedBefore(index, period, false);
}

// An item that the read set aside for want of recent history: an end item while such items
// are skipped, a group while they are kept.
bool IsSetAsideByHistory(const CScriptDoc& doc, const CItem& item) {
  // With SkipDeadSKUs set, an inactive end item is set aside and an inactive group is not; with 0
  // it is the other way round.
  if (!item.bInactive) return false;
  const bool skipping = doc.Options().SkipDeadSKUs != 0;
  return item.line.nKind == kLineItem ? skipping : !skipping;
}

// Climbs the parent links first, then scans the index range up to the group's end, which takes in
// members at every depth. The item itself is not tested, since StateImage has done that already.
// The index must belong to an existing item.
bool AnyAncestorOrDescendantEdited(CScriptDoc& doc, int index) {
  for (int parent = doc.GetItem(index)->nParent; parent >= 0;) {
    const CItem* ancestor = doc.GetItem(parent);
    if (ancestor == nullptr) break;
    if (ancestor->bOverridesEdited) return true;
    parent = ancestor->nParent;
  }
  const CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (hierarchy == nullptr) return false;
  const int end = hierarchy->FindGroupEnd(index);
  for (int k = index + 1; k < end; ++k) {
    if (const CItem* member = doc.GetItem(k); member != nullptr && member->bOverridesEdited) return true;
  }
  return false;
}

// A record with neither text nor comment does not count, so an item can have records and still
// show the plain image.
bool HasShownOverrideRow(const CItem& item) {
  for (const auto& [period, record] : item.overrideRecords)
    if (!record.strText1.empty() || !record.strComment.empty()) return true;
  return false;
}

// The state part of the image: what the item's overrides and forecast say.
int StateImage(CScriptDoc& doc, int index, const CItem& item) {
  // The tests run in order of priority and the first match decides: an item edited itself shows
  // that image even when its forecast is also pending.
  if (doc.GetProjectState() < kStateForecastMade) return kImagePlain;
  if (item.bOverridesEdited) return kImageOverridesEdited;
  const bool records = doc.Options().OverrideMode83 != 0;
  const bool deferred = !records && doc.Options().ManualOverride != 0;
  // Edits elsewhere in the item's branch count only in the deferred mode, while a pending forecast
  // counts whenever AutoRecalc is 0.
  if ((deferred && AnyAncestorOrDescendantEdited(doc, index)) ||
      (doc.Options().AutoRecalc == 0 && item.bForecastPending))
    return kImageReconcilePending;
  if (records) return HasShownOverrideRow(item) ? kImageOverrides : kImagePlain;
  if (item.bHasOverrides || item.bOverridePending) return kImageOverrides;
  // Looks only at the items listed in `childIndexes`, without descending further.
  for (const int member : item.childIndexes) {
    const CItem* child = doc.GetItem(member);
    if (child != nullptr && child->bHasOverrides) return kImageMemberOverrides;
  }
  return kImagePlain;
}

// Each part brings its own spaces: name A12 and description Boots give "A12 Boots " with a
// trailing space, and filter values then add a leading space each.
std::string BuildDetailText(const CScriptDoc& doc, CItem& item) {
  const NavigatorDisplayOptions& show = doc.Views().Navigator().display;
  std::string text;
  if (show.name) text += item.line.szName + " ";
  if (show.description) text += item.strDescription + " ";
  if (show.modifiers)
    text += item.line.GetModifierText(false, doc.ProjectSettings().ProjCollabType == 1) + " ";
  if (show.filters)
    for (const AttributeValue& value : item.attributeValues) text += " " + value.strValue;
  return text;
}

// Two index forms meet here: GetItem wants the index over both collections, RefreshItemLabel the
// one within its own. With 40 main items, helper 2 is item 42 for GetItem and is passed on as 2.
void RefreshDisplayable(CScriptDoc& doc, bool main) {
  const int count = main ? doc.GetMainItemCount() : doc.GetHelperItemCount();
  const int offset = main ? 0 : doc.GetMainItemCount();
  for (int i = 0; i < count; ++i) {
    const CItem* item = doc.GetItem(offset + i);
    if (item != nullptr && IsDisplayable(*item)) RefreshItemLabel(doc, i, main);
  }
}

} // namespace

int GetNavigatorImage(CScriptDoc& doc, int index, bool main) {
  const int global = main ? index : doc.GetMainItemCount() + index;
  const CItem* item = doc.GetItem(global);
  if (item == nullptr) return kImageSetAside;
  const bool belowLimit = IsAtOrBelowLevelLimit(doc, global);
  // In a collaboration project this test comes before all others, so neither the item's state nor
  // its mapped history changes the image of an item above the limit.
  if (doc.IsCollaborationProject() && !belowLimit) return kImageAboveLevelLimit;
  int image = kImageSetAside;
  // The origin is this document's own, whichever project was opened first.
  const bool setAside = !main || item->nExclusion != 0 || !item->bDefined || !IsEndOrGroup(*item) ||
                        IsSetAsideByHistory(doc, *item) ||
                        IsDiscontinuedBefore(doc, index, PeriodAfterFit(doc));
  // A helper always counts as set aside. `!main` is the first operand of that test, so the main
  // hierarchy is never asked about a helper's index.
  if (!setAside) image = StateImage(doc, index, *item);
  // Mapped history is an offset added to the image chosen above, so it combines with the set-aside
  // image too.
  if (item->HasMappedHistory() && belowLimit) image += kImageMappedHistory;
  return image;
}

void RefreshItemLabel(CScriptDoc& doc, int index, bool main) {
  if (doc.Views().NavigatorUpdatesSuppressed() || index < 0) return;
  const int global = main ? index : doc.GetMainItemCount() + index;
  CItem* item = doc.GetItem(global);
  if (item == nullptr) return;
  // While discontinued items are left out of the navigator, such an item's entry is not touched.
  if (main && doc.Options().InclDiscItemsNav == 0 && IsDiscontinuedBefore(doc, index, PeriodAfterFit(doc)))
    return;
  const NavigatorHandle handle = item->hNavigatorItem;
  // An item may have no entry, or a handle the present tree does not know; both end here, before
  // anything is written.
  if (handle == 0 || doc.Views().Navigator().Find(handle) == nullptr) return;
  const int base = GetNavigatorImage(doc, index, main);
  const bool expanded = doc.Views().Navigator().IsExpanded(handle);
  // An image stands for four consecutive numbers: base 8 gives the pair 8 and 9 when collapsed, 10
  // and 11 when expanded. The entry stores the index over both collections.
  doc.Views().Navigator().Update(handle, item->GetNavigatorText(FindDescriptionAttribute(doc)),
                                 base + (expanded ? 2 : 0), base + (expanded ? 3 : 1), global);
  doc.Views().Navigator().redrawn.push_back(handle);
  const CItemHierarchy* hierarchy = (main ? doc.MainItems() : doc.HelperItems()).GetHierarchy();
  const std::string tooltip = item->strDescription.empty() || hierarchy == nullptr
                                  ? item->line.szName
                                  : hierarchy->GetItemTooltip(index);
  doc.Views().Navigator().registry.RegisterNavigatorItem(handle, item->line.szName, tooltip, global);
  // The modifiers are part of the detail text, so that text is made anew along with the label.
  if (doc.Views().Navigator().display.modifiers) UpdateNavigatorDetails(doc, {global});
}

void RefreshItemLabels(CScriptDoc& doc) {
  if (doc.Views().NavigatorUpdatesSuppressed()) return;
  // Redrawing stays off while the labels change one by one, and `redrawn` is emptied first so that
  // it lists just the entries of this pass.
  doc.Views().Navigator().redraw = false;
  doc.Views().Navigator().redrawn.clear();
  RefreshDisplayable(doc, true);
  RefreshDisplayable(doc, false);
  doc.Views().Navigator().redraw = true;
}

// The set holds main collection indexes; helpers are not reached from here.
void RefreshItemLabelsOfSet(CScriptDoc& doc, const std::set<int>& items) {
  for (const int index : items) RefreshItemLabel(doc, index, true);
}

// Starts with the item itself and follows the parent links upwards. An index outside the main
// collection gives an empty chain and refreshes nothing.
void RefreshItemLabelWithAncestors(CScriptDoc& doc, int index) {
  std::set<int> chain;
  for (int at = index; at >= 0 && at < doc.GetMainItemCount();) {
    if (!chain.insert(at).second) break; // a broken parent link must not loop
    at = doc.GetItem(at)->nParent;
  }
  RefreshItemLabelsOfSet(doc, chain);
}

void UpdateNavigatorDetails(CScriptDoc& doc, const std::vector<int>& indexes) {
  // The detail texts are what the window's navigator search looks in: a run without windows
  // makes none.
  if (doc.Views().NavigatorUpdatesSuppressed() || !doc.RunSession().ShowsWindows()) return;
  std::map<int, std::string> comments;
  // The comments of all items are read once before the loop, and only when they are displayed,
  // since collecting them goes through every item's transactions.
  if (doc.Views().Navigator().display.comments) CollectOverrideCommentTexts(doc, comments);
  const int mains = doc.GetMainItemCount();
  const int all = mains + doc.GetHelperItemCount();
  for (const int index : indexes) {
    // The indexes run over both collections, helpers after the main items. Those out of range, or
    // whose item has no navigator entry, are passed over.
    if (index < 0 || index >= all) continue;
    CItem* item = doc.GetItem(index);
    if (item == nullptr || !IsDisplayable(*item) || item->hNavigatorItem == 0) continue;
    std::string text = BuildDetailText(doc, *item);
    if (doc.Views().Navigator().display.comments) {
      const auto found = comments.find(index);
      if (found != comments.end()) text += found->second + " ";
    }
    doc.Views().Navigator().registry.SetNavigatorDetail(item->hNavigatorItem) = std::move(text);
  }
}

void RefreshNavigatorDetails(CScriptDoc& doc) {
  if (doc.Views().NavigatorUpdatesSuppressed()) return;
  // Old texts go first, so an item that is no longer displayable keeps none. In a run without
  // windows they are cleared and not made again.
  doc.Views().Navigator().registry.ClearNavigatorDetails();
  std::vector<int> indexes;
  const int mains = doc.GetMainItemCount();
  const int last = doc.Views().ShowsHelperDetails() ? mains + doc.GetHelperItemCount() : mains;
  indexes.reserve(static_cast<std::size_t>(last));
  for (int i = 0; i < last; ++i) {
    const CItem* item = doc.GetItem(i);
    if (item != nullptr && IsDisplayable(*item)) indexes.push_back(i);
  }
  UpdateNavigatorDetails(doc, indexes);
}

void CollectOverrideCommentTexts(CScriptDoc& doc, std::map<int, std::string>& out) {
  out.clear();
  for (const auto& [item, rows] : doc.Database().OverrideModes().ReadItemTransactions()) {
    // The set drops repeated comments and sorts the rest: late, promo, late become " late promo".
    // An item without comments gets no entry in the map.
    std::set<std::string> texts;
    for (const OverrideRecord& row : rows)
      if (!row.strComment.empty()) texts.insert(row.strComment);
    if (texts.empty()) continue;
    std::string joined;
    for (const std::string& text : texts) joined += " " + text;
    out[item] = std::move(joined);
  }
}

} // namespace vantrel
