/*
 * Shows labelled values and returns the selected one as a set of one. The constructor splits each
 * choice into row and tip and finds the first selection.
 */
#include "app/ui/selection/select_values_dlg.h"

#include <algorithm>

namespace vantrel::ui {
namespace {

constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kRowsAboveSelection = 3;

} // namespace

// "Red\nWarm" gives the text "Red" and the tip "Warm"; further line feeds stay in the tip. Without
// a feed, substr takes the whole text.
ValueRow SplitChoiceText(const ItemRef& choice) {
  ValueRow row;
  row.value = choice.value;
  const std::size_t feed = choice.text.find('\n');
  row.text = choice.text.substr(0, feed);
  if (feed != std::string::npos) row.tip = choice.text.substr(feed + 1);
  return row;
}

CSelectValuesDlg::CSelectValuesDlg(std::string title, const ItemRefList& choices, const std::set<int>& chosen)
    : title_(std::move(title)) {
  for (const ItemRef& choice : choices) {
    rows_.push_back(SplitChoiceText(choice));
    // A std::set is ordered, so begin() is its smallest value. If several rows carry that value,
    // the first one stays selected.
    if (!chosen.empty() && choice.value == *chosen.begin() && selected_ < 0)
      selected_ = static_cast<int>(rows_.size()) - 1;
  }
}

// Row 7 gives 4; row 2 and no selection both give 0.
int CSelectValuesDlg::TopRow() const { return std::max(0, selected_ - kRowsAboveSelection); }

void CSelectValuesDlg::OnSelChange(int row) {
  selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

std::set<int> CSelectValuesDlg::OnOK() const {
  if (rows_.empty() || selected_ < 0) return {};
  return {rows_[static_cast<std::size_t>(selected_)].value};
}

std::string CSelectValuesDlg::RowTip(int row, int mouseX, int textWidth) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || mouseX >= textWidth) return {};
  std::string tip = rows_[static_cast<std::size_t>(row)].tip;
  std::replace(tip.begin(), tip.end(), '&', ' ');
  return tip;
}

bool CSelectValuesDlg::SwallowsKey(int keyCode) { return keyCode == kKeyReturn || keyCode == kKeyEscape; }

} // namespace vantrel::ui
