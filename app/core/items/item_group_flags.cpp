// The group flags of an item's line and the last periods of its fit and its series.

#include "app/core/items/item.h"

namespace vantrel {

// Every change of a group flag changes how the item and its members are reconciled, so the
// item is forecast and reconciled again even when the line refused the change.
void CItem::SetTopDown(bool on) {
  line.bTopDown = on ? 1 : 0;
  if (on) line.bCall = 0;
  line.Normalize();
  SetNeedsForecast(true, true);
}

void CItem::SetCall(bool on) {
  line.bCall = on ? 1 : 0;
  if (on) line.bTopDown = 0;
  line.Normalize();
  SetNeedsForecast(true, true);
}

void CItem::SetIndexes(bool on) {
  line.SetIndexes(on);
  line.Normalize();
  SetNeedsForecast(true, true);
}

int CItem::GetLastFitPeriod() const { return GetOrigin() + nFitOffset + nFitLength - 1; }

int CItem::GetSeriesEndPeriod() const {
  if (bInactive) return GetLastFitPeriod();
  return GetOrigin() + nFitOffset + nFitLength + GetHorizon() - 1;
}

} // namespace vantrel
