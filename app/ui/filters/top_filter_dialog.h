// The top/bottom dialog (147) without a toolkit: keeps the top or bottom part of a report's
// rows by number of items, percent of the items or percent of the column's total, written
// into the view's record of the column on Apply and OK. The quantity edit's tooltip previews
// what the rule keeps of the column's values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"
#include "app/ui/filters/custom_filter_dialog.h"

namespace vantrel {
class WindowDocument;
}

namespace vantrel::ui {

inline constexpr int kTopFilterDialogId = 147;
inline constexpr int kIdTopDirection = 1449;
inline constexpr int kIdTopQuantity = 1646;
inline constexpr int kIdTopQuantitySpin = 1919;
inline constexpr int kIdTopUnit = 1524;
inline constexpr int kIdTopColumnLabel = 1987;
inline constexpr int kIdTopApply = 1009;
inline constexpr int kTopQuantityMax = 10000000;

// Units of the quantity (item data of list 1524).
inline constexpr int kTopUnitVolume = 0;
inline constexpr int kTopUnitItems = 1;
inline constexpr int kTopUnitPercent = 2;

// The preview of the rule over the values (ties each count): taking them from the largest
// (top) or the smallest, the first stop rule that holds before a value is taken names what
// was taken; empty when none holds before the last value.
std::string TopFilterPreview(std::vector<double> values, bool top, int unit, double quantity);

class CFilterTop10Dlg {
 public:
  // `values`: every numeric value of the column; `title`: the column's title.
  CFilterTop10Dlg(WindowDocument& doc, int viewKind, int column, std::vector<double> values,
                  std::string title);

  void OnInitDialog();

  ComboList direction; // 1 top, 0 bottom
  ComboList unit;
  std::string quantityText;
  std::string columnTitle;
  std::string preview; // the quantity's tooltip

  // After a change of a list or the quantity: the preview again.
  void OnChanged();
  // Writes the rule into the view's record and shows the windows again; the refusal instead
  // when the quantity is no number from 0 to 10,000,000 (the record then unchanged).
  std::optional<FilterRefusal> Apply();

 private:
  std::optional<double> Quantity() const;

  WindowDocument& doc_;
  int kind_;
  int column_;
  std::vector<double> values_;
};

} // namespace vantrel::ui
