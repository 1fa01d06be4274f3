// Helpers of saving and updating child projects: a bracketed script order from item paths,
// calendar repair, and end-item and descendant paths; and whether machine learning is in
// play below an item.

#include <algorithm>
#include <cstdio>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/settings/inival.h"

namespace vantrel {

// Turns item paths into a nested script order, repairs calendar values, and translates between
// paths and item indexes. BuildBracketedPaths works on its arguments alone, whereas the
// collection's methods look paths up, gather descendants by index and return the level keys of
// what they found. The path collectors clear their output first, so an unknown path leaves it
// empty. The last two methods answer questions about stored override records and about the models
// below an item.
bool BuildBracketedPaths(const std::map<std::vector<std::string>, const CItem*>& paths,
                         std::vector<BracketRecord>& out) {
  out.clear();
  const std::vector<std::string>* previous = nullptr;
  // The map delivers paths in sorted order, so paths sharing leading keys are neighbours and a
  // comparison with the previous path is enough to nest them.
  for (const auto& [path, item] : paths) {
    // An empty path sorts first, so out is still empty here. It has to be refused because size() -
    // 1 below would wrap around.
    if (path.empty()) return false;
    std::size_t shared = 0;
    std::size_t top = 0;
    if (previous != nullptr) {
      while (shared < std::min(previous->size(), path.size()) && (*previous)[shared] == path[shared])
        ++shared;
      top = previous->size() - 1;
    }
    // The number of groups that stay open. It is capped by the groups the previous path had open
    // and by path.size() - 1, because the last key names the item and not a group.
    std::size_t i = std::min({top, path.size() - 1, shared});
    // Closes from the innermost group outwards. Going from A/B/x to A/C/y, one group stays open,
    // so B is closed, then A/C is opened and y written. An opening record carries the full path, a
    // closing one just its last key.
    for (; i < top; --top) out.push_back({{(*previous)[top - 1]}, kBracketClose, nullptr});
    for (std::size_t k = i + 1; k < path.size(); ++k) {
      out.push_back({std::vector<std::string>(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(k)),
                     kBracketOpen, nullptr});
    }
    out.push_back({{path.back()}, kBracketItem, item});
    previous = &path;
  }
  if (previous != nullptr) {
    // Closes what the last path left open; after A/C/y these are C and then A. Testing n before
    // decrementing it keeps the unsigned counter from wrapping.
    for (std::size_t n = previous->size() - 1; n-- > 0;)
      out.push_back({{(*previous)[n]}, kBracketClose, nullptr});
  }
  return true;
}

// Sets the calendar on every row but returns only the number of rows where one of the four values
// was zero.
int CItemHierarchy::CorrectPeriodicity(int periodsPerYear, int periodsPerCycle) {
  const bool debugKeys = itemContext_ != nullptr && itemContext_->DebugKeys();
  int corrected = 0;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    // Has to be read before the assignments below, which overwrite the zeros it looks for.
    const bool missing = item.nPpy == 0 || item.line.nPpy == 0 || item.nPpc == 0 || item.line.nPpc == 0;
    item.nPpy = item.line.nPpy = periodsPerYear;
    item.nPpc = periodsPerCycle;
    // A nonzero cycle length already in the line is kept, unlike the other three values.
    if (item.line.nPpc == 0) item.line.nPpc = periodsPerCycle;
    if (!missing) continue;
    ++corrected;
    if (debugKeys && document_ != nullptr) {
      document_->Log("Corrected periodicity for item " + std::to_string(i) + " - " + item.line.szName);
    }
  }
  return corrected;
}

void CItemHierarchy::CollectEndItemPaths(const std::set<ItemPath>& paths, std::vector<ItemPath>& out) const {
  out.clear();
  // Collecting indexes in a set keeps an item single when both its own path and its group's are
  // given, and puts the output in item order.
  std::set<int> gathered;
  for (const ItemPath& path : paths) {
    const int index = FindItemByPath(path);
    if (!IsValidIndex(index) || !At(index).bDefined) continue;
    if (At(index).line.nKind == kLineItem) {
      gathered.insert(index);
    } else if (At(index).line.nKind == kLineGroup) {
      std::vector<int> deepest;
      // An uncomputed maximum depth (-1) matches no descendant.
      CollectDescendantsAtLevel(index, maxDepth_.load(), deepest);
      gathered.insert(deepest.begin(), deepest.end());
    }
  }
  for (const int index : gathered) out.push_back(At(index).GetLevelKeys());
}

// Lists the forecastable descendants only; a negative index gives an empty set.
void CItemHierarchy::CollectDescendantPaths(int index, std::set<ItemPath>& out) const {
  out.clear();
  if (index < 0) return;
  std::vector<int> below;
  CollectDescendants(index, below, true);
  for (const int d : below) {
    if (IsForecastableAt(d)) out.insert(At(d).GetLevelKeys());
  }
}

void CItemHierarchy::CollectDescendantPathsOf(const ItemPath& path, std::set<ItemPath>& out) const {
  out.clear();
  const int index = FindItemByPath(path);
  if (IsValidIndex(index)) CollectDescendantPaths(index, out);
}

// Counts stored override records, all of them when periods is null. Items are appended to
// withEntries without clearing it first.
int CItemHierarchy::CountOverrideEntries(const std::vector<int>& items, std::vector<int>* withEntries,
                                         const std::set<int>* periods) const {
  int total = 0;
  for (const int index : items) {
    const auto found = overrideRows_.find(index);
    if (found == overrideRows_.end()) continue;
    const auto counted =
        std::count_if(found->second.begin(), found->second.end(), [periods](const OverrideRecord& row) {
          return periods == nullptr || periods->contains(row.nPeriod);
        });
    total += static_cast<int>(counted);
    if (counted > 0 && withEntries != nullptr) withEntries->push_back(index);
  }
  return total;
}

bool CItemHierarchy::UsesMachineLearning(int index, bool any) const {
  if (itemContext_ == nullptr || itemContext_->GetOptions().ExpTryMachLearn == 0) return false;
  // With any set, the project option alone decides and no item's model is looked at.
  if (any) return true;
  std::vector<int> below;
  CollectDescendants(index, below, true);
  return std::any_of(below.begin(), below.end(), [this](int d) {
    const CModel* model = At(d).line.pModel.get();
    // An item may have no model, which counts as not using machine learning.
    return model != nullptr && model->GetType() == kModelMachLearn;
  });
}

} // namespace vantrel
