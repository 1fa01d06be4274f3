// The view operations that look at what a view lists: whether it follows the active item,
// which views show the item-status column, and the display rows the views keep by name.
#include "app/document/views/view_item_rows.h"

#include <set>
#include <string>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"

namespace vantrel {
namespace {

constexpr int kStatusColumnsHint = 27;

bool IsSingleItemKind(int kind) {
  return kind == 0 || kind == 2 || kind == 3 || kind == 6 || kind == 11 || kind == 21;
}

bool IsActiveItemScope(int scope) {
  return scope == 0 || scope == 13 || scope == 14 || scope == 16 || scope == 19;
}

} // namespace

bool FollowsActiveItem(int kind, const CViewSlot& slot, bool checkContent) {
  if (IsSingleItemKind(kind)) return true;
  if (IsGraphViewKind(kind)) return slot.itemSet.empty();
  return checkContent && IsActiveItemScope(slot.contentVariant);
}

std::set<int> GetActiveItemViewKinds(const CScriptDoc& doc) {
  std::set<int> kinds;
  for (const auto& [kind, slot] : doc.ProjectSettings().views) {
    if (IsViewVisible(slot) && FollowsActiveItem(kind, slot, true)) kinds.insert(kind);
  }
  return kinds;
}

// The numeric output and the item report keep their status column in the project options
// (shown when the value is 0 or more); every other report keeps it in its record.
int RefreshStatusColumns(CScriptDoc& doc, int index) {
  std::set<int> kinds;
  for (const auto& [kind, slot] : doc.ProjectSettings().views) {
    if (!IsViewVisible(slot) || !IsReportViewKind(kind)) continue;
    bool shows = slot.inclStatus != 0;
    if (kind == kViewKindItemReport) shows = doc.Options().ItemReportSettings.ItemStatus >= 0;
    if (kind == kViewKindNumericOutput) shows = doc.Options().NumericOutputSettings.ItemStatus >= 0;
    if (shows && (index == -1 || slot.itemSet.contains(index))) kinds.insert(kind);
  }
  if (!kinds.empty()) doc.UpdateViews(kinds, kStatusColumnsHint);
  return static_cast<int>(kinds.size());
}

void ForgetRowInViews(CScriptDoc& doc, const std::string& rowName) {
  for (auto& [kind, slot] : doc.ProjectSettings().views) slot.rowNames.erase(rowName);
}

} // namespace vantrel
