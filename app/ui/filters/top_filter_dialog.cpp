/*
 * Edits the top/bottom filter of one column and previews what it would keep. OnInitDialog loads
 * the controls from the column's record, and OnChanged recomputes the preview from them and the
 * values given at construction. Apply checks the quantity, writes the record, and then refreshes
 * the views and marks the document as modified.
 */
#include "app/ui/filters/top_filter_dialog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>

#include "app/core/utilities/number_functions.h"
#include "app/document/document/document_services.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "app/document/document/window_document.h"
#include "app/ui/grid/grid_view_commands.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsTop = 33795;
constexpr int kIdsBottom = 33364;
constexpr int kIdsItems = 33559;
constexpr int kIdsPercent = 33688;
constexpr int kIdsVolume = 33827;
constexpr int kIdsTopItems = 34009;
constexpr int kIdsBottomItems = 34015;
constexpr int kIdsTopPercent = 34010;
constexpr int kIdsBottomPercent = 34016;
constexpr int kIdsTopVolume = 34011;
constexpr int kIdsBottomVolume = 34017;
constexpr double kProposedQuantity = 10.0;
constexpr int kAllViews = -1;

std::string Percent(double value) { return FormatFixed(1, value); }

} // namespace

// Sorts its own copy of the values, best candidates first, and walks them until the limit is met.
// At index i, sum holds the i values before it, so the text describes those i values. It is empty
// if the limit is never met, as with no values or a percentage of 100.
std::string TopFilterPreview(std::vector<double> values, bool top, int unit, double quantity) {
  if (top) {
    std::sort(values.begin(), values.end(), std::greater<>());
  } else {
    std::sort(values.begin(), values.end());
  }
  const double total = std::accumulate(values.begin(), values.end(), 0.0);
  const auto count = static_cast<double>(values.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto taken = static_cast<double>(i);
    // A total of zero would divide by zero; the share then stays 0, and a volume limit is never
    // passed.
    const double volume = total != 0.0 ? sum / total * 100.0 : 0.0;
    const double items = count > 0 ? taken / count * 100.0 : 0.0;
    // The quantity is cut to a whole number, so 2.7 acts as 2. For the top 2 of 50, 30 and 20 the
    // walk stops at i = 2 with 80 percent of the volume and 66.7 percent of the items.
    if (unit == kTopUnitItems && taken >= std::trunc(quantity))
      return platform::FormatStringText(top ? kIdsTopItems : kIdsBottomItems,
                                        {Percent(volume), Percent(items)});
    // The strict comparison counts the value that crosses the limit: 50 percent of four values
    // stops at i = 3, where 75 exceeds 50, and reports 3 of 4.
    if (unit == kTopUnitPercent && items > quantity)
      return platform::FormatStringText(top ? kIdsTopPercent : kIdsBottomPercent,
                                        {Percent(volume), std::to_string(i), std::to_string(values.size())});
    // Again the crossing value is counted: with 50, 30 and 20 and a limit of 60, the share is 50
    // at i = 1 and 80 at i = 2, so 2 of 3 are reported.
    if (unit == kTopUnitVolume && volume > quantity)
      return platform::FormatStringText(top ? kIdsTopVolume : kIdsBottomVolume,
                                        {std::to_string(i), std::to_string(values.size()), Percent(items)});
    sum += values[i];
  }
  return {};
}

CFilterTop10Dlg::CFilterTop10Dlg(WindowDocument& doc, int viewKind, int column, std::vector<double> values,
                                 std::string title)
    : columnTitle(std::move(title)),
      doc_(doc),
      kind_(viewKind),
      column_(column),
      values_(std::move(values)) {}

void CFilterTop10Dlg::OnInitDialog() {
  const ViewColumnSettings& filter = GetColumnFilter(doc_.ProjectSettings().views[kind_], column_);
  direction = {};
  AddComboResourceString(direction.entries, kIdsTop, 1);
  AddComboResourceString(direction.entries, kIdsBottom, 0);
  SelectComboItemData(direction, filter.paretoUseTop ? 1 : 0);
  unit = {};
  AddComboResourceString(unit.entries, kIdsItems, kTopUnitItems);
  AddComboResourceString(unit.entries, kIdsPercent, kTopUnitPercent);
  AddComboResourceString(unit.entries, kIdsVolume, kTopUnitVolume);
  if (!SelectComboItemData(unit, filter.paretoType)) SelectComboItemData(unit, kTopUnitItems);
  // A stored quantity of 0 is taken as not set and shows the proposed 10.
  quantityText =
      FormatNumberCompact(filter.paretoQuantity != 0.0 ? filter.paretoQuantity : kProposedQuantity, 6);
  // Must come last, as the preview reads both lists and the quantity text.
  OnChanged();
}

// No value for text that is no number, below 0 or above the maximum; 0 and the maximum itself
// pass. OnChanged and Apply share this check, so an entry that Apply refuses has no preview.
std::optional<double> CFilterTop10Dlg::Quantity() const {
  const std::optional<double> value = ReadUserNumber(quantityText);
  if (!value || *value < 0 || *value > kTopQuantityMax) return std::nullopt;
  return value;
}

void CFilterTop10Dlg::OnChanged() {
  const std::optional<double> quantity = Quantity();
  preview = quantity ? TopFilterPreview(values_, GetComboSelectedData(direction) == 1,
                                        GetComboSelectedData(unit), *quantity)
                     : std::string();
}

std::optional<FilterRefusal> CFilterTop10Dlg::Apply() {
  const std::optional<double> quantity = Quantity();
  if (!quantity)
    return FilterRefusal{kIdTopQuantity,
                         platform::FormatStringText(platform::kIdsFilterQuantityRange,
                                                    {quantityText, std::to_string(kTopQuantityMax)})};
  ViewColumnSettings& filter = GetColumnFilter(doc_.ProjectSettings().views[kind_], column_);
  // Written before UpdateView so that the windows refresh from the new settings; a refusal returns
  // earlier and leaves the record as it was.
  filter.paretoFilter = true;
  filter.paretoType = GetComboSelectedData(unit);
  filter.paretoUseTop = GetComboSelectedData(direction) == 1;
  filter.paretoQuantity = *quantity;
  doc_.Services().views->UpdateView(kAllViews, RefreshHintOfKind(kind_, false));
  doc_.SetModified(true);
  return std::nullopt;
}

} // namespace vantrel::ui
