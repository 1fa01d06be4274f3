/*
 * Two layouts are compared part by part, and the parts are joined so that the first difference
 * ends the test. CompareWithActiveLayout copies the stored layout, captures the present state over
 * that copy and passes both on, the captured one on the left. Whatever the capture leaves alone is
 * therefore equal from the start, and only what it rewrites can make the two differ.
 */
#include "app/commands/layouts/layout_match.h"

#include <algorithm>
#include <cstddef>

#include "app/commands/layouts/layout_commands.h"
#include "app/commands/layouts/layout_view_options.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"

namespace vantrel {
namespace {

// The kinds whose report settings records count while the layout lists them open (not when
// it only keeps their settings).
constexpr int kProductMappingKind = 23, kErpOutputKind = 27;

// The frame size must be equal to the unit: the same placements taken in areas 1200 and 1201 wide
// do not match.
bool HeaderMatches(const CBookmark& left, const CBookmark& right) {
  return left.name == right.name && left.Hierarchy == right.Hierarchy && left.Units == right.Units &&
         left.description == right.description && left.Decimals == right.Decimals &&
         left.PercentPrecision == right.PercentPrecision && left.ShowThousands == right.ShowThousands &&
         left.MainFrmWidth == right.MainFrmWidth && left.MainFrmHeight == right.MainFrmHeight &&
         left.BookmarkId == right.BookmarkId;
}

bool ItemsMatch(const CBookmark& left, const CBookmark& right) {
  if (left.UseHotList != right.UseHotList) return false;
  // The flags are equal by now, so testing the left one covers both; lists left over in layouts
  // that do not use them are ignored.
  if (left.UseHotList != 0 && left.hotListItems != right.hotListItems) return false;
  return left.UseSelItem == 0 || left.activeItem == right.activeItem;
}

// The options the layouts keep for the view kind are equal.
bool KindOptionsMatch(int kind, const CBookmark& left, const CBookmark& right) {
  if (IsGraphViewKind(kind)) {
    // Graphs are compared here because ExchangeViewOptions leaves them out; one index picks the
    // same graph in both layouts.
    const auto window = static_cast<std::size_t>(GraphSeriesStyleSet(kind));
    const BookmarkGraph& a = left.graphs[window];
    const BookmarkGraph& b = right.graphs[window];
    return a.components == b.components && a.options == b.options && a.items == b.items;
  }
  bool equal = true;
  // The visitor that elsewhere copies fields is given a comparison instead. It cannot stop early,
  // so `equal` stays false once a pair differs. A kind without a case there makes no call and
  // counts as equal.
  ExchangeViewOptions(kind, left, right, [&equal](const auto& a, const auto& b) { equal = equal && a == b; });
  // The override rows are not among the fields the visitor hands over, so kind 3 needs this extra
  // test.
  if (kind == 3) equal = equal && left.overrideRows == right.overrideRows;
  return equal;
}

bool OptionsMatch(const CBookmark& left, const CBookmark& right) {
  for (const int kind : left.settingsViews) {
    // These two depend on being open rather than on settingsViews, and are tested at the end of
    // the function.
    if (kind == kProductMappingKind || kind == kErpOutputKind) continue;
    if (!KindOptionsMatch(kind, left, right)) return false;
  }
  // A layout has one set of exceptions for all its exception views, so it is compared once,
  // outside the loop.
  if (std::ranges::any_of(left.settingsViews, IsExceptionViewKind) && left.exceptions != right.exceptions)
    return false;
  // With 23 in settingsViews but not in openViews, differing product mapping settings still match;
  // once 23 is open they count.
  return std::ranges::all_of(std::initializer_list<int>{kProductMappingKind, kErpOutputKind}, [&](int kind) {
    return !left.openViews.contains(kind) || KindOptionsMatch(kind, left, right);
  });
}

// Placements match in their flags and positions; the show command and the length do not count.
bool PlacementsMatch(const std::optional<WindowPlacement>& a, const std::optional<WindowPlacement>& b) {
  if (a.has_value() != b.has_value()) return false;
  // Both have a value or neither has, so an empty left one means both are empty, which is a match.
  if (!a) return true;
  return a->flags == b->flags && a->minX == b->minX && a->minY == b->minY && a->maxX == b->maxX &&
         a->maxY == b->maxY && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}

// The view records the layout test reads: what the view lists and how, not its working state.
bool RecordsMatch(const CViewSlot& a, const CViewSlot& b) {
  // Fields are listed one by one, so a field added to CViewSlot takes no part in the test until it
  // is named here.
  return a.open == b.open && a.contentVariant == b.contentVariant &&
         a.hideRedundancies == b.hideRedundancies && a.applyFilter == b.applyFilter &&
         a.columns == b.columns && a.pendingHint == b.pendingHint && a.attrFilterTypes == b.attrFilterTypes &&
         a.rowNames == b.rowNames && a.inclDesc == b.inclDesc && a.inclPareto == b.inclPareto &&
         a.inclStatus == b.inclStatus && a.itemStatusUser == b.itemStatusUser &&
         a.itemStatusDate == b.itemStatusDate && a.itemStatusViewer == b.itemStatusViewer &&
         a.itemStatusViewDate == b.itemStatusViewDate && a.inclCommentsYN == b.inclCommentsYN &&
         a.inclComments == b.inclComments;
}

bool ViewsMatch(const CBookmark& left, const CBookmark& right) {
  if (left.openViews != right.openViews || left.settingsViews != right.settingsViews) return false;
  // Equal sizes, with each left key found on the right, prove the same set of keys; without this
  // test an extra record on the right would pass.
  if (left.views.size() != right.views.size()) return false;
  return std::ranges::all_of(left.views, [&right](const auto& entry) {
    const auto other = right.views.find(entry.first);
    return other != right.views.end() && PlacementsMatch(entry.second.placement, other->second.placement) &&
           RecordsMatch(entry.second, other->second);
  });
}

} // namespace

bool LayoutsMatch(const CBookmark& left, const CBookmark& right) {
  return HeaderMatches(left, right) && ItemsMatch(left, right) && OptionsMatch(left, right) &&
         ViewsMatch(left, right);
}

std::optional<CBookmark> CompareWithActiveLayout(CScriptDoc& doc) {
  std::optional<CBookmark> matched;
  const auto found = doc.Views().Bookmarks().find(doc.Views().ActiveBookmark());
  if (found != doc.Views().Bookmarks().end()) {
    CBookmark now = found->second;
    // Capturing into a copy of the stored layout lets its own choices of what to keep steer the
    // capture, and leaves the stored one as the reference.
    CaptureLayoutWithViewOptions(doc, now);
    if (LayoutsMatch(now, found->second)) matched = found->second;
  }
  // Reached on both paths, so an active name that is no layout clears the flag too.
  doc.Views().SetActiveBookmarkMatches(matched.has_value());
  return matched;
}

} // namespace vantrel
