// Bulk modifier changes that concern helper series: checking that a named helper exists, and
// removing the EVENT= and WGT= references to a helper that is deleted.

#include "app/core/hierarchy/item_hierarchy.h"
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
        FormatTextArguments(platform::GetResourceString(platform::kIdsHelperVariableNotFound), {upper}),
        index);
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

} // namespace vantrel
