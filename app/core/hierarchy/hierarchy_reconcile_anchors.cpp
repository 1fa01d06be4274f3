// Reconcile anchors and CALL totals: each item's nearest TOPDOWN and INDEXES ancestors and
// its cached CALL value (the ancillary value of type "CALL"), and the CALL total a CALL group
// forms from its children to split its forecast by.
//
// The anchors live in the item's weight members: nWeightSource is the TOPDOWN anchor,
// nWeightAux the INDEXES anchor, dWeight with bWeightFlagA (error) and bWeightFlagB (not
// available) and strWeightText the cached CALL value.

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"

namespace vantrel {

int CItemHierarchy::UpdateReconcileAnchors() {
  int refreshed = 0;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!item.HasForecast()) continue;
    const int parent = item.nParent;
    const bool linked = item.bDefined && IsValidIndex(parent);
    item.nWeightSource =
        !linked ? -1 : (At(parent).line.bTopDown != 0 ? parent : FindTopDownAncestor(parent));
    item.nWeightAux = !linked ? -1 : (At(parent).line.bIndexes != 0 ? parent : FindIndexesAncestor(parent));
    DefinitionValueRecord call;
    item.GetCallDefinition(call);
    item.dWeight = call.dValue;
    item.bWeightFlagA = call.bFlagA;
    item.bWeightFlagB = call.bFlagB;
    item.strWeightText = call.strText;
    ++refreshed;
  }
  return refreshed;
}

CellValue CItemHierarchy::GetCallTotal(int index) const {
  CellValue total;
  total.value = kMissingValue;
  total.bNotAvailable = true;
  if (!IsValidIndex(index)) return total;
  const CItem& item = At(index);
  if (item.childIndexes.empty()) {
    total.bError = true;
    return total;
  }
  total.bNotAvailable = false;
  total.value = 0.0;
  const int firstForecast = LastFittingPeriod() + 1;
  int counted = 0;
  for (const int c : item.childIndexes) {
    const CItem& child = At(c);
    const int stop = GetDiscontinuePeriod(c, false);
    if (IsInactiveOrDiscontinued(c) && stop > 0 && stop < firstForecast) continue;
    const bool usable =
        !child.bWeightFlagA && !child.bWeightFlagB && child.dWeight != kMissingValue && child.dWeight >= 0.0;
    if (!usable) {
      // The total keeps the sum reached so far but is no longer valid.
      total.bError = true;
      return total;
    }
    ++counted;
    if (total.bError || total.bNotAvailable || total.value == kMissingValue)
      total.bError = true;
    else
      total.value += child.dWeight;
  }
  if (counted == 0 || total.value == 0.0) total.bError = true;
  return total;
}

} // namespace vantrel
