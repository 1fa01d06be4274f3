// Small queries of the views: the navigator tooltip of an item, period-to-date sums of a
// display row for the override editor, and level filters of index lists.

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/number_functions.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Answers view queries without changing any item. The tooltip grows as one string in stages, from
// description through attributes and kind to model and debug-only shares, returning early where
// later stages do not apply. Both period-to-date sums find the start of their range and leave the
// adding to SumRowValues. The list helpers work on item indexes and drop invalid ones.
constexpr char kLineBreak[] = "\r\n";

bool IsHelperKind(int kind) { return kind == kLineHelper || (kind >= 9 && kind <= 11); }
constexpr int kExplanatoryKind = 12;

std::string Percent(double value, int precision) {
  // The value is already a percentage; a precision of -1 prints no decimals, 20 prints 12.
  return FormatFixed(std::clamp(precision, 0, 12), value) + "%";
}

std::string Labelled(int stringId, const std::string& value) {
  return kLineBreak + platform::GetResourceString(stringId) + ": " + value;
}

} // namespace

std::string CItemHierarchy::GetItemTooltip(int index) const {
  if (!IsValidIndex(index)) return {};
  const CItem& item = At(index);
  std::string text = item.strDescription;
  // A null document does not stop the tooltip here, only one without main items does.
  if (itemContext_ == nullptr || itemContext_->GetDocumentState() < 2 ||
      (document_ != nullptr && document_->GetMainItemCount() == 0))
    return text;
  const _inivalex& options = itemContext_->GetOptions();
  if (options.FilterTooltips != 0) {
    for (const AttributeValue& attribute : item.attributeValues) {
      if (!attribute.strValue.empty()) text += kLineBreak + attribute.strValue;
    }
  }
  if (IsHelperKind(item.line.nKind)) {
    text += kLineBreak + platform::GetResourceString(platform::kIdsWordHelperVariables);
  } else if (item.line.nKind == kExplanatoryKind) {
    text += kLineBreak + platform::GetResourceString(platform::kIdsWordExplanatoryVariables);
  }
  // An item with no fit length still gets its model line if new-product forecasting is on and its
  // adjusted series is not empty.
  const bool noForecast = item.nFitLength < 1 && (options.NewProductsForecasting == 0 ||
                                                  item.series[kSeriesAdjusted]->m_nCount == 0);
  if (noForecast) return text;
  text += Labelled(platform::kIdsWordModel, item.GetModelDescription());
  if (!itemContext_->DebugKeys()) return text;
  const int precision = options.PercentPrecision;
  if (GetDepth(index) == GetParetoLevel())
    text += Labelled(platform::kIdsWordPareto,
                     item.GetClassLetter() + " (" + Percent(item.dParetoPercentile, precision) + ")");
  text += Labelled(platform::kIdsWordVolume, Percent(item.dParetoPercentage, precision));
  text += Labelled(platform::kIdsRowCategoryAllRows, Percent(item.dParetoBasis, precision));
  // The test for zero keeps the division defined; 5% under a parent of 20% shows as 25%.
  if (IsValidIndex(item.nParent) && At(item.nParent).dParetoPercentage != 0.0)
    text += Labelled(platform::kIdsWordPercentOfParent,
                     Percent(item.dParetoPercentage / At(item.nParent).dParetoPercentage * 100.0, precision));
  return text;
}

double CItemHierarchy::SumRowValues(int index, const RowDefinition& row, int first, int last) const {
  double sum = 0.0;
  for (int p = first; p <= last; ++p) {
    const CellValue cell = GetRowValue(index, row, p);
    // Unusable cells are skipped, so a range without values gives 0.0, not kMissingValue.
    if (!cell.bError && !cell.bNotAvailable && cell.value != kMissingValue) sum += cell.value;
  }
  return sum;
}

double CItemHierarchy::SumQuarterToDate(int index, const RowDefinition& row, int period) const {
  const int perYear = itemContext_ != nullptr ? itemContext_->GetPeriodsPerYear() : 0;
  // Below four periods a year, quarter would be 0 and the remainder below undefined.
  if (perYear < 4) return 0.0;
  const int quarter = perYear / 4;
  // The period itself is left out. With 12 periods a year, period 9 sums 7 to 8, while period 7
  // starts a quarter and gets an empty range, hence 0.0.
  return SumRowValues(index, row, period - (period - 1) % quarter, period - 1);
}

double CItemHierarchy::SumYearToDate(int index, const RowDefinition& row, int period) const {
  const int perYear = itemContext_ != nullptr ? itemContext_->GetPeriodsPerYear() : 0;
  if (perYear < 1) return 0.0;
  // With 12 periods a year, period 15 sums 13 to 14.
  return SumRowValues(index, row, period - (period - 1) % perYear, period - 1);
}

void CItemHierarchy::KeepItemsAtLevel(std::vector<int>& indexes, int level) const {
  // Levels count from 1 here, so level 1 keeps depth 0.
  std::erase_if(indexes, [&](int i) { return !IsValidIndex(i) || GetDepth(i) + 1 != level; });
}

std::vector<std::vector<std::string>> CItemHierarchy::CollectLevelKeys(const std::set<int>& indexes) const {
  std::vector<std::vector<std::string>> out;
  for (const int i : indexes) {
    // Skipped indexes leave no gap, so output positions need not match the input.
    if (IsValidIndex(i)) out.push_back(At(i).GetLevelKeys());
  }
  return out;
}

} // namespace vantrel
