// The analog window of a new product forecast by analogy.

#include "app/core/items/item.h"
#include "app/core/items/model.h"

namespace vantrel {

namespace {

// The season (1 .. periodsPerYear) of an absolute period; 1 with one period per year.
int SeasonOf(int period, int periodsPerYear) {
  if (periodsPerYear <= 1) return 1;
  const int season = (period - 1) % periodsPerYear;
  return (season < 0 ? season + periodsPerYear : season) + 1;
}

} // namespace

const CItem* CItem::FindAnalogItem(const CModelByAnalogy& model) const {
  if (model.szAnalog.empty()) return nullptr;
  return pDoc->FindHelperItem(model.szAnalog);
}

int CItem::GetAnalogSeasonOffset(const CModelByAnalogy& model) const {
  if (!line.pModel || line.pModel->GetType() != kModelByAnalogy || model.bAligned == 0) return 0;
  const CItem* analog = FindAnalogItem(model);
  if (analog == nullptr) return 0;
  const int launch = model.GetStartPeriodIndex();
  const int base = launch > 0 ? launch : GetOrigin();
  const int item = SeasonOf(base, nPpy);
  const int first = SeasonOf(analog->GetOrigin(), analog->nPpy);
  if (first < item) return item - first;
  if (item < first) return nPpy + item - first;
  return 0;
}

} // namespace vantrel
