// Project-level period ranges and tests.

#include "app/core/hierarchy/project_periods.h"

#include "app/core/settings/inival.h"

namespace vantrel {

int GetFirstOverridablePeriod(const ItemDocumentContext& document) {
  return document.GetLastHistoricPeriod() - document.GetHoldout() -
         document.GetOptions().OverrideHistPeriods + 1;
}

void GetOverridablePeriods(const ItemDocumentContext& document, std::set<int>& out) {
  out.clear();
  const int last = document.GetLastHistoricPeriod() - document.GetHoldout() + document.GetOptions().Horizon;
  for (int p = GetFirstOverridablePeriod(document); p <= last; ++p) out.insert(p);
}

bool IsOutlierDetectionOn(const OutlierOptions& outliers) {
  return outliers.Logic == 1 || outliers.Logic == 2;
}

} // namespace vantrel
