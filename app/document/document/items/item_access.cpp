// The document-wide item index (main items first, then the helper series), the active item
// and the per-name history sums. Navigation is in item_navigation.cpp.
#include "app/document/document/items/item_access.h"

#include <string>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

constexpr const char* kMissingActiveItemWarning =
    "Warning - attempting to dereference nonexistent active item";

bool IsEndItemOrGroup(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
}

} // namespace

// With 200 main items and 10 helpers, 199 is the last main item, 200 to 209 are helpers 0 to 9,
// and 210 gives null like any negative index.
CItem* CScriptDoc::GetItem(int index) const {
  if (index < 0) return nullptr;
  const int mains = GetMainItemCount();
  if (index < mains) return mainItems_->GetItemAt(index);
  if (index - mains < GetHelperItemCount()) return helperItems_->GetItemAt(index - mains);
  return nullptr;
}

// The main items are searched first, so a path present in both collections gives the main item. A
// helper's position is shifted by the main item count to make it a document-wide index.
int CScriptDoc::FindItemIndex(const KeyPath& path) const {
  const int main = mainItems_->FindItemByPath(path);
  if (main >= 0) return main;
  const int helper = helperItems_->FindItemByPath(path);
  return helper >= 0 ? helper + GetMainItemCount() : -1;
}

// Any index outside the main range, negative ones included, gives the helper collection; it is no
// proof that the item exists.
ItemCollection& CScriptDoc::GetItemCollection(int index) {
  return index >= 0 && index < GetMainItemCount() ? *mainItems_ : *helperItems_;
}

int CScriptDoc::GetIndexInCollection(int index) const { return IndexInCollection(index, GetMainItemCount()); }

// An index out of range is ignored and the former active item stays, so this method cannot clear
// the selection.
void CScriptDoc::SetActiveIndex(int index) {
  if (index >= 0 && index < GetMainItemCount() + GetHelperItemCount()) activeItem_ = index;
}

// The warning changes nothing in the result: with no active item GetItem still returns null, and
// callers have to test for it.
CItem* CScriptDoc::GetActiveItem() const {
  if (activeItem_ < 0 && RunSession().DebugKeys()) {
    Prompt().Ask({kMissingActiveItemWarning, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  }
  return GetItem(activeItem_);
}

// Adds to what the map already holds, and items that share a name run into one entry.
void SumHistoryByName(const CScriptDoc& doc, const std::vector<int>& indexes, int first, int last,
                      std::map<std::string, CScriptDoc::NameHistorySum>& out) {
  for (int index : indexes) {
    // -2 names the synthetic hot-list total, which this document does not build here.
    const CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
    if (!item || !IsEndItemOrGroup(*item)) continue;
    CScriptDoc::NameHistorySum& entry = out[item->line.szName];
    // Counted before the test below, so an item without a history start or calendar raises the
    // count but adds no sums.
    ++entry.count;
    if (item->nY1 == 0 || item->nP1 == 0 || item->nPpy == 0 || item->nPpc == 0) continue;
    for (int period = first; period <= last; ++period) {
      double value = 0.0;
      // A value in the item's own history takes precedence; the mapped history is consulted only
      // for periods it lacks.
      if (item->HasSeriesValue(kSeriesHistory, period)) {
        value = item->GetSeriesValue(kSeriesHistory, period, false);
      } else if (const auto mapped = item->mappedHistory.Read().find(period);
                 mapped != item->mappedHistory.Read().end()) {
        value = mapped->second;
      } else {
        // A period without any value creates no sum entry, which keeps "no data" apart from a sum
        // of zero.
        continue;
      }
      const double factor = item->GetUnitFactor(doc.ProjectSettings().UnitsIndex, period);
      entry.sums[period] += factor == -9999.0 ? -9999.0 : value * factor;
    }
  }
}

} // namespace vantrel
