// What the formula evaluator needs before the calculated rows are evaluated: the values of the
// helper series keyed by their braced names, the references of the formulas in force at a
// period, the helper variables those formulas use; and clearing or recalculating the stored
// calculated values.

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_formula_context.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Helper kinds pass whatever bDefined says; an end item or a group must be defined, and any other
// kind is left out.
bool TakesPart(const CItem& item) {
  const int kind = item.line.nKind;
  if (IsNonForecastKind(kind)) return true; // helper kinds, active or not
  return item.bDefined && (kind == kLineItem || kind == kLineGroup);
}

// The helper's values in the current units from its start period to the last forecast period.
PeriodMap HelperValues(const CItem& item, int lastPeriod, int unitsIndex) {
  PeriodMap values;
  // Without a complete calendar the helper gets an empty map, not zeros; its name is still
  // registered by BuildHelperVariables.
  if (!item.HasCompleteCalendar()) return values;
  const int origin = item.GetOrigin();
  const int historyCount = item.series[kSeriesHistory]->m_nCount;
  const bool deadSku = item.bInactive && item.pOptions != nullptr && item.pOptions->SkipDeadSKUs != 0;
  const int forecastEnd = deadSku ? item.nFitLength : item.series[kSeriesAdjusted]->m_nCount;
  for (int p = origin; p <= lastPeriod; ++p) {
    // k is the offset into both series, and history wins where both reach. With origin 10,
    // historyCount 24, nFitOffset 3 and forecastEnd 36, periods 10 to 33 read history and 34 to 45
    // the adjusted series.
    const int k = p - origin;
    int series = -1;
    if (k < historyCount)
      series = kSeriesHistory;
    else if (k >= item.nFitOffset && k < forecastEnd)
      series = kSeriesAdjusted;
    // A period that neither series covers gets no entry at all, unlike a missing unit factor,
    // which stores kMissingValue.
    if (series < 0) continue;
    const double factor = item.GetUnitFactor(unitsIndex, p);
    const double stored = item.series[static_cast<std::size_t>(series)]->Values()[k];
    // The factor is tested first: 5 times -9999 would be -49995, which no longer reads as missing.
    values[p] = factor == kMissingValue ? kMissingValue : stored * factor;
  }
  return values;
}

} // namespace

void CItemHierarchy::BuildHelperVariables() {
  helperVariables_.clear();
  if (rowDocument_ == nullptr || itemContext_ == nullptr) return;
  const CItemHierarchy* helpers = rowDocument_->GetHelperItems();
  if (helpers == nullptr || helpers->Count() < 3) return;
  const int last = GetProjectLastForecastPeriod();
  const int units = itemContext_->GetCurrentUnitsIndex();
  for (int i = 1; i + 1 < helpers->Count(); ++i) {
    const CItem& line = *helpers->GetItem(i);
    if (!TakesPart(line)) continue;
    // Upper case and braces match the tokens from CollectFormulaNames. Names that differ only in
    // case share one key, and the later line replaces the earlier.
    helperVariables_[platform::ToUpperText("{" + line.line.szName + "}")] = HelperValues(line, last, units);
  }
}

// references is cleared and holds this period's tokens only, while baseNames keeps what it had, so
// calls for several periods gather their union.
void CItemHierarchy::CollectFormulaNames(int period, std::set<std::string>& references,
                                         std::set<std::string>& baseNames) const {
  references.clear();
  if (rowDocument_ == nullptr || itemContext_ == nullptr) return;
  const bool hidden = itemContext_->GetOptions().CalcHiddenRows != 0;
  for (const RowDefinition& row : rowDocument_->GetCalculatedRows()) {
    if (!IsRowComputed(row, hidden)) continue;
    const auto formula = row.formulas.find(period);
    if (formula == row.formulas.end()) continue;
    std::vector<std::string> tokens;
    CFormulaEngine::Tokenize(platform::ToUpperText(formula->second), tokens, true);
    for (const std::string& token : tokens) {
      references.insert(token);
      // A token X[1] gives the base name X; without a bracket, find returns npos and the whole
      // token is kept.
      baseNames.insert(token.substr(0, token.find('[')));
    }
  }
}

void CItemHierarchy::SelectUsedHelperVariables(const std::set<std::string>& names) {
  usedHelperNames_.clear();
  for (const auto& entry : helperVariables_) {
    if (names.contains(entry.first)) usedHelperNames_.insert(entry.first);
  }
}

void CItemHierarchy::ClearCalculatedValues(const std::set<int>& indexes) {
  for (int i = 0; i < Count(); ++i) {
    // An empty set means every item, not none.
    if (indexes.empty() || indexes.contains(i)) At(i).calculatedRows.Reset();
  }
}

void CItemHierarchy::RecalculateCalculatedRows(const std::set<int>& indexes) {
  std::set<int> periods;
  for (int p = GetFirstOverridablePeriod(); p <= GetProjectLastForecastPeriod(); ++p) periods.insert(p);
  PrepareCGFLevels(indexes, periods);
}

} // namespace vantrel
