// Bulk modifier changes: every item back to automatic expert selection, checking that a named
// helper exists, and removing the EVENT= and WGT= references to a helper that is deleted.

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

bool CItemHierarchy::CheckHelperVariable(int index, const std::string& name,
                                         std::set<std::string>& unknownNames,
                                         std::set<std::string>& helperNames) const {
  const std::string upper = platform::ToUpperText(name);
  if (helperNames.contains(upper)) return true;
  if (!unknownNames.contains(upper) && itemContext_ != nullptr &&
      itemContext_->FindHelperItem(upper) != nullptr) {
    helperNames.insert(upper);
    return true;
  }
  // Reported once per name and call.
  if (unknownNames.insert(upper).second && document_ != nullptr)
    document_->AddMessage(
        FormatTextArguments(platform::GetResourceString(platform::kIdsHelperNotFound), {upper}), index);
  return false;
}

int CItemHierarchy::RemoveHelperReferences(const std::string& name) {
  std::vector<int> scope;
  CollectItemsInScope(scope, kScopeAll, true, -1);
  int changed = 0;
  for (const int i : scope) {
    if (!IsValidIndex(i)) continue;
    optionsex& options = At(i).line.options;
    bool touched = false;
    if (platform::EqualsNoCase(options.szEvents, name) && !options.szEvents.empty()) {
      options.szEvents.clear();
      options.bEvents = 0;
      touched = true;
    }
    if (platform::EqualsNoCase(options.szWeights, name) && !options.szWeights.empty()) {
      options.szWeights.clear();
      options.bWeights = 0;
      touched = true;
    }
    if (!touched) continue;
    // The line text is rebuilt from the options so that the next parse does not bring the
    // reference back.
    At(i).line.Normalize();
    MarkForecastPending(i);
    ++changed;
  }
  return changed;
}

// The model choice and what drives it (weights, events, a fixed tail, the item's own outlier
// setting) go; limits, lead time, time fence, start, launch, discontinuation, SET_FH_TO_ZERO
// and CALL stay.
int CItemHierarchy::ResetModifiersToExpert() {
  int ownModels = 0;
  std::vector<int> reset;
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i)) continue;
    CItem& item = At(i);
    CParsedLine& line = item.line;
    if (line.pModel != nullptr) ++ownModels;
    optionsex& options = line.options;
    options.ResetModelOptions();
    options.bWeights = options.bEvents = 0;
    options.szWeights.clear();
    options.szEvents.clear();
    options.nFixedAfter = kNoPeriod;
    options.dFixedValue = 0.0;
    options.bOutlier = 0;
    line.nPpy = item.nPpy;
    line.nPpc = item.nPpc;
    line.ReplaceModel("\\EXPERT");
    line.bTopDown = 0;
    line.Normalize();
    line.SetIndexes(false);
    line.Normalize();
    reset.push_back(i);
  }
  if (!reset.empty()) {
    if (itemContext_ != nullptr) itemContext_->MarkModifiersChanged();
    if (document_ != nullptr) document_->ExportItemModifiers(reset, false);
  }
  return ownModels;
}

} // namespace vantrel
