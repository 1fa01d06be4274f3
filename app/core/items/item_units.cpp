// Units of an item: the conversion table, the factor lookup with its missing-value rules,
// the completeness tests of imports and the writer of imported conversion rows.

#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// A factor within 1e-8 of 0 counts as absent, because no base value can be recovered by dividing
// by it; negative factors pass.
bool IsValidFactor(double factor) { return factor != kMissingValue && std::fabs(factor) > 1e-8; }

// Every period of [first, last] has a valid per-period factor (an empty range has).
bool CoversPeriods(const UnitConversion& entry, int first, int last) {
  for (int p = first; p <= last; ++p) {
    const auto found = entry.factors.find(p);
    if (found == entry.factors.end() || !IsValidFactor(found->second)) return false;
  }
  return true;
}

} // namespace

// Lookup order: 1 for base units or an unconverted item, then the factor of the period, then the
// constant of the entry, and last the answer for nothing found.
double CItem::GetUnitFactor(int unitsIndex, int period) const {
  if (unitsIndex < 1 || !IsConverted()) return 1.0;
  const auto entry = conversionRows.Read().find(unitsIndex);
  if (entry != conversionRows.Read().end()) {
    const UnitConversion& conversion = entry->second;
    // A constant-only entry answers as stored; the sparse-conversion option does not apply.
    if (conversion.factors.empty()) return conversion.dFactor;
    const auto factor = conversion.factors.find(period);
    if (factor != conversion.factors.end()) return factor->second;
    if (conversion.dFactor != kMissingValue) return conversion.dFactor;
  }
  // Sparse conversion turns a gap into 0, so values in units become 0 there instead of missing.
  return Options().AllowSparseConv != 0 ? 0.0 : kMissingValue;
}

// A unit without an entry answers 1 here, where GetUnitFactor answers 0 or missing; an entry
// without a constant gives back the missing marker.
double CItem::GetUnitConstant(int unitsIndex) const {
  if (unitsIndex < 1 || !IsConverted()) return 1.0;
  const auto entry = conversionRows.Read().find(unitsIndex);
  return entry == conversionRows.Read().end() ? 1.0 : entry->second.dFactor;
}

double CItem::GetCurrentUnitFactor(int period) const {
  return GetUnitFactor(pDoc->GetCurrentUnitsIndex(), period);
}

// A valid constant is enough on its own; otherwise each period from the origin to the end of the
// forecast needs its own factor.
bool CItem::HasUnitFactor(int unitsIndex) const {
  if (unitsIndex == 0) return true;
  const auto entry = conversionRows.Read().find(unitsIndex);
  if (entry == conversionRows.Read().end()) return false;
  if (IsValidFactor(entry->second.dFactor)) return true;
  const int first = GetOrigin();
  // Origin 1, fit offset 0, fit length 36 and horizon 12 ask for periods 1 to 48.
  return CoversPeriods(entry->second, first, first + nFitOffset + nFitLength + GetHorizon() - 1);
}

bool CItem::HasAllUnitFactors() const {
  const int unitsCount = pDoc->GetUnitsCount();
  // Unit 0 is the base and needs no factor, so fewer than two units leave nothing to test.
  if (Options().AllowSparseConv != 0 || unitsCount < 2) return true;
  const int last = pDoc->GetLastFittingPeriod() + Options().Horizon;
  for (int u = 1; u < unitsCount; ++u) {
    const auto entry = conversionRows.Read().find(u);
    if (entry == conversionRows.Read().end()) return false;
    // A constant completes the test: later units are not examined.
    if (IsValidFactor(entry->second.dFactor)) return true;
    if (!CoversPeriods(entry->second, GetOrigin(), last)) return false;
  }
  return true;
}

// Without `merge` the row replaces the whole entry. With it, factors of the row overwrite those of
// the same periods, other periods keep theirs, and a missing constant leaves the old one.
void CItem::SetUnitConversion(int unitsIndex, const ConversionRow& row, double constant, bool merge) {
  UnitConversion& entry = conversionRows.Write()[unitsIndex];
  if (!merge) {
    entry.factors = row.values;
    entry.dFactor = constant;
    return;
  }
  for (const auto& [period, factor] : row.values) entry.factors[period] = factor;
  if (constant != kMissingValue) entry.dFactor = constant;
  // Named constants and tables count only in a merge whose row has no factors by period. Tables
  // come after constants and replace the whole entry, so the last table wins.
  if (!row.values.empty()) return;
  for (const auto& named : row.namedConstants) entry.dFactor = named.second;
  for (const auto& named : row.namedTables) {
    entry.factors = named.second.factors;
    entry.dFactor = named.second.dFactor;
  }
}

// Creates the entry if there is none and keeps its factors by period, which GetUnitFactor still
// prefers to the constant.
void CItem::SetUnitConstant(int unitsIndex, double constant) {
  conversionRows.Write()[unitsIndex].dFactor = constant;
}

void CItem::SetUnitEntry(int unitsIndex, const UnitConversion& entry) {
  conversionRows.Write()[unitsIndex] = entry;
}

} // namespace vantrel
